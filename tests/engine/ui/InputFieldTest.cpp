#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// A name field with its shown text and placeholder, and a button elsewhere on the screen.
struct NameField : UiFixture {
    NameField() {
        Canvas& c = canvas();
        receiver = &scene().createNode("creator").addComponent<Receiver>();
        field = &image("name", c.node(), {300, 300}, {300, 60}).node().addComponent<InputField>();
        shown = &widget("text", field->node(), {150, 30}, {280, 50}).node().addComponent<Text>();
        hint = &widget("hint", field->node(), {150, 30}, {280, 50}).node().addComponent<Text>();
        field->textComponent = shown;
        field->placeholder = hint;
        field->onValueChanged.push_back(BoundOperation::to(*receiver, "TakeText"));
        field->onEndEdit.push_back(BoundOperation::to(*receiver, "Pressed"));
        other = &image("other", c.node(), {900, 300}).node().addComponent<Button>();
    }
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    Button* other = nullptr;
};

TEST_F(NameField, TakesTypedTextOnlyWhileSelected) {
    ui->typeText("Dorida");
    EXPECT_EQ(field->text(), "");

    ui->click({300, 300});
    EXPECT_TRUE(field->isFocused());
    ui->typeText("Dor");
    ui->typeText("ida");
    EXPECT_EQ(field->text(), "Dorida");
    EXPECT_EQ(shown->text, "Dorida");
    EXPECT_FALSE(hint->enabled());
    EXPECT_EQ(receiver->texts, (std::vector<std::string>{"Dor", "Dorida"}));
    ui->keyPressed(UiKey::Backspace);
    EXPECT_EQ(field->text(), "Dorid");

    // Clicking elsewhere ends the editing once; typing then goes nowhere.
    ui->click({900, 300});
    EXPECT_EQ(receiver->presses, 1);
    EXPECT_FALSE(field->isFocused());
    ui->typeText("x");
    EXPECT_EQ(field->text(), "Dorid");

    // Selected again from code (a menu's first element) it takes text again; Return ends it.
    ui->setSelected(&field->node());
    ui->typeText("a\n!");
    EXPECT_EQ(field->text(), "Dorida");
    EXPECT_EQ(receiver->presses, 2);
    EXPECT_EQ(ui->selected(), nullptr);

    // A field that cannot be worked is not selected by a click.
    field->interactable = false;
    ui->click({300, 300});
    EXPECT_EQ(ui->selected(), nullptr);
}

TEST_F(NameField, KeepsToItsLimitInCharactersNotBytes) {
    field->characterLimit = 4;
    ui->setSelected(&field->node());
    ui->typeText("Žofia");
    EXPECT_EQ(field->text(), "Žofi");
    ui->typeText("\b\bé\x01\x7f");
    EXPECT_EQ(field->text(), "Žoé");
    ui->typeText("\b\b\b\b\b");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());
    // Bytes that are not UTF-8 are kept one by one rather than lost or merged.
    ui->typeText("\xC3(");
    EXPECT_EQ(field->text(), "\xC3(");
    field->setText("a much longer name");
    EXPECT_EQ(field->text(), "a mu");
}

} // namespace
} // namespace uitest
