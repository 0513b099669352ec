#include "engine/reflect/DeclaredName.h"
#include "engine/core/Component.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldJson.h"
#include "tests/engine/core/Fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace lanterns {
struct Wick : engine::Component {
    float burn = 0;
};

// Content names this one as its class is named, and each field as its member is.
struct Lantern : Wick {
    bool lit = false;
    int range = 0;
    std::string colour;
    static void describe(engine::Schema<Lantern>& s) {
        s.field<&Lantern::lit>()
            .field<&Lantern::range>()
            .field<&Lantern::colour>()
            .field<&Lantern::burn>();
    }
};

// Content knows this one by another name than its class's.
struct OldLamp : engine::Component {
    static constexpr std::string_view kTypeName = "Lamp";
    int wattage = 0;
    static void describe(engine::Schema<OldLamp>& s) { s.field<&OldLamp::wattage>(); }
};

template <class Fuel, int Wicks> struct Brazier : engine::Component { int lit = Wicks; };

namespace deep::er {
struct Torch : engine::Component {
    int flame_height = 0;
};
} // namespace deep::er
} // namespace lanterns

namespace {
using namespace lanterns;

// The names are read from the compiler's own spelling, so both compilers must agree on them;
// these hold at compile time.
static_assert(engine::typeNameOf<Lantern>() == "Lantern");
static_assert(engine::typeNameOf<deep::er::Torch>() == "Torch");
static_assert(engine::typeNameOf<Brazier<deep::er::Torch, 2>>().starts_with("Brazier<"));
static_assert(engine::memberNameOf<&Lantern::range>() == "range");
static_assert(engine::memberNameOf<&deep::er::Torch::flame_height>() == "flame_height");
static_assert(engine::memberNameOf<&Brazier<Wick, 3>::lit>() == "lit");
// A member of a base class is named as the base declares it.
static_assert(engine::memberNameOf<&Lantern::burn>() == "burn");
static_assert(engine::declaredTypeName<OldLamp>() == "Lamp");
static_assert(engine::declaredTypeName<Lantern>() == "Lantern");

struct DeclaredNameTest : enginetest::EngineFixture, ::testing::Test {
    engine::ComponentRegistry& registry() { return engine->registry(); }
};

TEST_F(DeclaredNameTest, TypesRegisterUnderTheNameTheyDeclare) {
    registry().add<Lantern>();
    registry().add<OldLamp>();
    EXPECT_NE(registry().find("Lantern"), nullptr);
    EXPECT_NE(registry().find("Lamp"), nullptr);
    EXPECT_EQ(registry().find("OldLamp"), nullptr);
    EXPECT_EQ(registry().find("lanterns::Lantern"), nullptr);
    // The declared name is the name: the same type under it again is refused as before.
    EXPECT_THROW(registry().add<Lantern>("Lantern"), std::logic_error);
}

TEST_F(DeclaredNameTest, FieldsNamedByTheirMembersReadWriteAndCopy) {
    const engine::ComponentType& type = registry().add<Lantern>();
    std::vector<std::string> names;
    for (const auto& f : type.fields()) {
        names.push_back(f->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"lit", "range", "colour", "burn"}));

    engine::Node& node = scene().createNode("Lantern");
    auto& lantern = node.addComponent<Lantern>();
    lantern.lit = true;
    lantern.range = 12;
    lantern.colour = "amber";
    lantern.burn = 0.5f;
    EXPECT_EQ(engine::fieldJson(*type.field("range"), lantern), 12);
    EXPECT_EQ(engine::fieldJson(*type.field("colour"), lantern), "amber");
    EXPECT_EQ(engine::fieldJson(*type.field("burn"), lantern), 0.5f);

    // Each field is the member it names: a copy carries every one of them.
    engine::Node& copy = scene().instantiate(node);
    const auto* copied = copy.getComponent<Lantern>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->lit);
    EXPECT_EQ(copied->range, 12);
    EXPECT_EQ(copied->colour, "amber");
    EXPECT_EQ(copied->burn, 0.5f);
}

} // namespace
