#pragma once
// One app of the promotion feed, the bounds an app must keep to be stored or shown, and how the
// feed's apps and the app picked to advertise next are kept in the settings store.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace game::promo {

/// An app as the feed gives it: its name, store link, promotion text and picture link.
struct PromoApp {
    std::string name, url, promo, image;
};

/// Larger values are refused: a long text would take the pop-up seconds to lay out, on every
/// launch until the feed changed.
inline constexpr std::size_t kMaxNameBytes = 256;
inline constexpr std::size_t kMaxLinkBytes = 2 * 1024;
inline constexpr std::size_t kMaxPromoBytes = 4 * 1024;
/// The feed's later apps are left out.
inline constexpr std::size_t kMaxApps = 100;

/// Why the app cannot be stored or shown (a value over its bound, or a "$", which would shift
/// the "$"-joined lists); empty when it can.
[[nodiscard]] std::string whyLeftOut(const PromoApp& app);

/// The feed's apps under the four "$"-joined list keys.
void storeApps(engine::SettingsStore& settings, const std::vector<PromoApp>& apps);
/// The stored lists, split; an entry missing from a shorter list reads as empty.
[[nodiscard]] std::vector<PromoApp> storedApps(const engine::SettingsStore& settings);

/// The app to advertise next and the file of its downloaded picture.
struct PromoPick {
    PromoApp app;
    std::string pictureFile;
};
/// Stores the picked app; its picture is not there yet (empty path), and the store is flushed.
void storePick(engine::SettingsStore& settings, const PromoApp& app);
[[nodiscard]] PromoPick storedPick(const engine::SettingsStore& settings);

}  // namespace game::promo
