#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

// The HUD's one-line message: a line sent by gameplay stays for 5 s of game time.
class ShowMessage final : public engine::Component {
public:
    // Sets the line to show; a line sent while another shows lives for what is left of its 5 s.
    void SendTheMessage(std::string theMessage);
    const std::string& message() const { return messageToShow; }

    void start() override;
    void update() override;

    static void describe(engine::Schema<ShowMessage>& s);

private:
    engine::Ref<engine::Text> txt;
    float countdown = 5;
    std::string messageToShow;
};

} // namespace game
