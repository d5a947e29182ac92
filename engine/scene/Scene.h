#pragma once
// The root of a screen: placed at (0, 0) with the window's size, anchor (0, 0).
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    [[nodiscard]] const char* typeName() const override { return "Scene"; }

protected:
    Scene();
};

}  // namespace engine
