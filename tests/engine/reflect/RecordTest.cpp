/*
 * Checks that a component field holding a list of records is written as JSON and copied with its
 * node. Ware describes its own fields, and Stall only names the list. One ware points inside the
 * copied stall and one outside it, to show which references follow the copy.
 */
#include "engine/reflect/Record.h"
#include "engine/core/Component.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldJson.h"
#include "tests/engine/core/Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stalls {

// A market stall's wares: records in a list, one of them pointing at a node of the stall.
struct Ware {
    std::string name;
    float price = 1;
    engine::Ref<engine::Node> shelf;
    static void describe(engine::RecordSchema<Ware>& s) {
        s.field<&Ware::name>().field<&Ware::price>().field<&Ware::shelf>();
    }
};

struct Stall : engine::Component {
    std::vector<Ware> wares;
    static void describe(engine::Schema<Stall>& s) { s.field<&Stall::wares>(); }
};

} // namespace stalls

namespace {
using namespace stalls;

struct RecordTest : enginetest::EngineFixture, ::testing::Test {};

TEST_F(RecordTest, ARecordIsWrittenByItsFieldsAndCopiedWithItsReferencesRemapped) {
    const engine::ComponentType& type = engine->registry().add<Stall>();
    // The element is named without its namespace.
    EXPECT_EQ(type.field("wares")->typeName(), "list of Ware");
    engine::Node& stall = scene().createNode("Stall");
    engine::Node& shelf = scene().createNode("Shelf", &stall);
    engine::Node& elsewhere = scene().createNode("Cart");
    auto& wares = stall.addComponent<Stall>().wares;
    wares = {{"apple", 0.5f, &shelf}, {"cart", 3, &elsewhere}};

    // A node reference is written as the node's path, so the child reads "Stall/Shelf" and the top
    // node "Cart".
    EXPECT_EQ(engine::fieldJson(*type.field("wares"), *stall.getComponent<Stall>()),
              engine::Json::parse(R"([{"name": "apple", "price": 0.5, "shelf": "Stall/Shelf"},
                                     {"name": "cart", "price": 3, "shelf": "Cart"}])"));

    engine::Node& copy = scene().instantiate(stall);
    const auto* copied = copy.getComponent<Stall>();
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->wares.size(), 2U);
    EXPECT_EQ(copied->wares[0].name, "apple");
    // The shelf was copied along with the stall, so the reference moves to the copy's own child.
    // The cart lies outside the copied tree and stays the same node.
    EXPECT_EQ(copied->wares[0].shelf.get(), copy.findChild("Shelf"));
    EXPECT_EQ(copied->wares[1].shelf.get(), &elsewhere);
}

} // namespace
