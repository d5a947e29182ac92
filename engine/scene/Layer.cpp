#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

RefPtr<Layer> Layer::create() { return RefPtr<Layer>(new Layer()); }

Layer::Layer() { setContentSize(Director::instance().winSize()); }

void Layer::setTouchEnabled(bool on) {
    // Switching off ends the layer's part in every touch that is down now.
    if (!on) ++touchGeneration_;
    touchEnabled_ = on;
}

}  // namespace engine
