#pragma once

#include "../core/Fixture.h"
#include "engine/content/JsonReader.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace inputtest {

using namespace engine;

// An engine with an Input service, bound as the test says.
struct InputFixture : enginetest::EngineFixture {
    InputFixture() : input(engine->addService(Phase::Input, std::make_unique<Input>(*engine))) {}

    // Binds from JSON text; the test fails on any fault.
    void bind(std::string_view json) {
        std::vector<ContentError> errors;
        std::optional<Json> doc = JsonReader::parse(json, "bindings", errors);
        std::optional<InputBindings> bindings;
        if (doc) {
            bindings = InputBindings::parse(*doc, "bindings", errors);
        }
        for (const ContentError& e : errors) {
            ADD_FAILURE() << e.text();
        }
        if (bindings) {
            input.setBindings(*bindings);
        }
    }

    // The shipped desktop bindings.
    void bindDesktop() {
        const std::vector<ContentError> errors =
            input.loadBindings(std::string(NC_SOURCE_DIR) + "/content/input/bindings.json");
        for (const ContentError& e : errors) {
            ADD_FAILURE() << e.text();
        }
    }

    Input& input;
};

} // namespace inputtest
