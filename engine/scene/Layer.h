#pragma once
// A layer: placed at (0, 0) with the window's size, anchor (0, 0). Receives touch sets while its
// touch switch is on (off by default) and the back key while its back-key switch is on.
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static RefPtr<Layer> create();

    void setTouchEnabled(bool on);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    void setBackKeyEnabled(bool on) { backKeyEnabled_ = on; }
    [[nodiscard]] bool isBackKeyEnabled() const { return backKeyEnabled_; }

    /// Touch handlers; each receives the touches of one event (the game uses the first).
    virtual void onTouchesBegan(const TouchSet& touches) { (void)touches; }
    virtual void onTouchesMoved(const TouchSet& touches) { (void)touches; }
    virtual void onTouchesEnded(const TouchSet& touches) { (void)touches; }
    virtual void onBackKey() {}

    [[nodiscard]] const char* typeName() const override { return "Layer"; }

    /// Increases each time touch is switched off; the dispatcher uses it to keep a layer that
    /// was switched off during a touch from receiving that touch again.
    [[nodiscard]] unsigned touchGeneration() const { return touchGeneration_; }

protected:
    Layer();

private:
    bool touchEnabled_ = false;
    bool backKeyEnabled_ = false;
    unsigned touchGeneration_ = 0;
};

}  // namespace engine
