#pragma once
// The cross-promotion's settings keys, spelled exactly as stored, and the defaults of the three
// that say where the promotion server is. The game's other keys are in game/app/SettingsKeys.h.
namespace game::promo::keys {

/// True when a feed download is wanted; set from outside (the host layer), cleared on use.
inline constexpr const char* shouldDownloadXML = "shouldDownloadXML";
// The feed's four lists, each joined with "$"; the i-th entries belong to one app.
inline constexpr const char* appNames = "cp_app_name";
inline constexpr const char* appUrls = "cp_app_url";
inline constexpr const char* appPromos = "cp_app_promo";
inline constexpr const char* appImageUrls = "cp_app_image_url";
// The app to advertise next and the file of its downloaded picture (a full path).
inline constexpr const char* showName = "APPP_TO_SHOW_NAME";
inline constexpr const char* showUrl = "APPP_TO_SHOW_URL";
inline constexpr const char* showPromo = "APPP_TO_SHOW_PROMO";
inline constexpr const char* showImageUrl = "APPP_TO_SHOW_IMAGE_URL";
inline constexpr const char* showImageFile = "APPP_TO_SHOW_IMAGE_BUFFER";
// Written by the host layer about the device; the click report reads them.
inline constexpr const char* uuid = "UUID";
inline constexpr const char* deviceName = "DEVICE_NAME";
inline constexpr const char* versionName = "VERSION_NAME";
inline constexpr const char* isRetina = "IS_RATINA";
inline constexpr const char* currentDate = "CURRENT_DATE";
inline constexpr const char* sessionLength = "SESSION_LENGTH";
inline constexpr const char* packageName = "PACKAGE_NAME";

/// The promotion server's base address (no trailing "/"); empty or missing reads as the default.
inline constexpr const char* serverAddress = "promoServerAddress";
/// The feed's path and query, appended to the base address.
inline constexpr const char* feedPath = "promoFeedPath";
/// The brand code sent with the click report.
inline constexpr const char* brandCode = "promoBrandCode";

}  // namespace game::promo::keys

namespace game::promo::defaults {

/// Never resolves (".invalid" is reserved), so nothing leaves the machine until a server is set.
/// https: the phone refuses cleartext HTTP to apps that target API 28 or later.
inline constexpr const char* serverAddress = "https://promo.invalid";
inline constexpr const char* brandCode = "surgery-studio";
/// The feed's query values are fixed; its brand is the default brand code.
inline constexpr const char* feedPath =
    "/cpp.php?user_id=0&device_name=device&os_version=0&ratina=0&current_date=0&session_length=0"
    "&bundle_id=surgery.game&platform=android&brand_id=surgery-studio";

}  // namespace game::promo::defaults
