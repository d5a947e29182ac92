#pragma once
// Every key the game keeps in the settings store, spelled exactly as stored (odd spellings
// included: installed games already have them on disk).
namespace game::keys {

/// Whether the first-launch defaults have been written.
inline constexpr const char* isFirst = "isFirst";
/// Sound and music allowed.
inline constexpr const char* sound = "sound";
/// Patient character number, 1 or 2 (the %d of per-character images).
inline constexpr const char* characerSelect = "characerSelect";
/// True when the patient selection is entered from the title: the first patient of a visit.
inline constexpr const char* isFisrtTime = "isFisrtTime";
/// The previous surgery (1 stomach, 2 lungs, 3 kidney).
inline constexpr const char* value = "Value";
/// Written for the host layer; the game never reads it.
inline constexpr const char* shouldShowNotification = "shouldShowNotification";
/// Written for the host layer; the game never reads it.
inline constexpr const char* isBottom = "is_bottom";

}  // namespace game::keys
