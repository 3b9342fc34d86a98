// A headless engine with the UI installed, a 400 x 800 screen and one canvas, for UI tests.
#pragma once

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <memory>

namespace nb {

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        UiSystem::Reset();
        Screen::SetSize(400, 800);
        canvasObject = CreateUiObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        Input::Reset();
        UiSystem::Reset();
    }

    // A UI element placed by its anchors, pivot, size delta and anchored position.
    SceneObject* Element(const char* name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                         Vec2 sizeDelta, Vec2 position = {}) {
        SceneObject* go = CreateUiObject(name, parent ? parent : canvasObject->transform());
        RectTransform* rt = go->GetComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(position);
        return go;
    }
    // A centred box of the given screen rectangle (canvas scale 1).
    SceneObject* Box(const char* name, Rect screen, Transform* parent = nullptr) {
        return Element(name, parent, Vec2::zero, Vec2::zero, Vec2::zero, screen.size(), screen.position());
    }

    // Runs a script to its end, one frame per step, then one more frame.
    void Play(InputScript script) {
        auto shared = std::make_shared<InputScript>(std::move(script));
        Input::Play(shared);
        while (!shared->finished())
            engine.Step(1 / 60.0f);
        engine.Step(1 / 60.0f);
    }

    Engine engine;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace nb
