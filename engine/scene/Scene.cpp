/*
 * Builds a scene node sized to the director's window at construction.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() { return RefPtr<Scene>(new Scene()); }

Scene::Scene() { setContentSize(Director::instance().winSize()); }

}  // namespace engine
