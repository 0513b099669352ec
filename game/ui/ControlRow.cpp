/*
 * Keeps a row's conflict state in its mark's enabled flag and lists the row's widgets for the
 * schema.
 */
#include "game/ui/ControlRow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace game {

// There is no separate flag: a row without a mark reads as unmarked, even straight after
// setMarked(true).
bool ControlRow::marked() const {
    const engine::Graphic* mark = conflictMark.get();
    return mark && mark->enabled();
}

void ControlRow::setMarked(bool marked) {
    if (engine::Graphic* mark = conflictMark.get()) {
        mark->setEnabled(marked);
    }
}

void ControlRow::describe(engine::Schema<ControlRow>& s) {
    s.field<&ControlRow::label>()
        .field<&ControlRow::keyboardButton>()
        .field<&ControlRow::keyboardText>()
        .field<&ControlRow::controllerButton>()
        .field<&ControlRow::controllerText>()
        .field<&ControlRow::conflictMark>()
        .property("marked", &ControlRow::marked)
        .runtime();
}

} // namespace game
