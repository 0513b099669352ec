/*
 * Holds one pending line and a countdown: SendTheMessage() replaces the line, and update() copies
 * it to the text each frame until the time is spent.
 */
#include "game/ui/ShowMessage.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

void ShowMessage::SendTheMessage(std::string theMessage) {
    messageToShow = std::move(theMessage);
}

void ShowMessage::start() {
    txt = getComponent<engine::Text>();
    if (!txt) {
        log().warning("You forgot to set Text variable for in game message system.");
    }
}

void ShowMessage::update() {
    if (!messageToShow.empty()) {
        // Tested before the subtraction, so the frame that takes the countdown to zero or below
        // still shows the line; the next frame clears it.
        if (countdown > 0) {
            if (txt) {
                txt->text = messageToShow;
            }
            countdown -= time().deltaTime();
        } else {
            messageToShow.clear();
            if (txt) {
                txt->text.clear();
            }
            countdown = 5;
        }
    } else if (countdown != 5) {
        // Makes sure that the next line starts with its full time.
        countdown = 5;
    }
}

void ShowMessage::describe(engine::Schema<ShowMessage>& s) {
    s.field<&ShowMessage::txt>()
        .runtime()
        .field<&ShowMessage::countdown>()
        .runtime()
        .field<&ShowMessage::messageToShow>()
        .runtime()
        .op("SendTheMessage", &ShowMessage::SendTheMessage);
}

} // namespace game
