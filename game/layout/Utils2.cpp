#include "game/layout/Utils2.h"

#include "game/layout/Utils.h"

namespace game {

// The second set gives Utils's results exactly, so it shares its arithmetic.
void Utils2::makeFullSize(engine::Node* node) { Utils::makeFullSize(node); }
void Utils2::makeMultiResolution(engine::Node* node) { Utils::makeMultiResolution(node); }
void Utils2::makeMultiResolutionForAndroid(engine::Node* node) { Utils::makeMultiResolutionForAndroid(node); }
float Utils2::getWidth(float x) { return Utils::getWidth(x); }
float Utils2::getHeight(float y) { return Utils::getHeight(y); }
float Utils2::getDWidth(float x) { return Utils::getDWidth(x); }
float Utils2::getDHeight(float y) { return Utils::getDHeight(y); }

}  // namespace game
