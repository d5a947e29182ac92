#pragma once
// The promotion feed client: fetches the feed of the studio's other apps, keeps its four lists
// in the settings store, picks one app at random to advertise next and downloads its picture
// into a file of the writable folder. It stays alive until each of its requests completes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Trace.h"
#include "engine/net/HttpTransport.h"
#include "engine/scene/Node.h"
#include "game/promo/PromoApp.h"

namespace game {

class DetailForCrossPromotion : public engine::Node {
public:
    static engine::RefPtr<DetailForCrossPromotion> create();

    /// Feed bodies and pictures over these sizes are failed requests.
    static constexpr std::size_t kMaxFeedBytes = 1024 * 1024;
    static constexpr std::size_t kMaxPictureBytes = 8 * 1024 * 1024;
    /// The host callback's group and name.
    static constexpr const char* kCallbackGroup = "HelloWorldSelectors";
    static constexpr const char* kCallbackName = "getInformationOfDevice";

    /// When a download is wanted ("shouldDownloadXML"), clears the wish and asks the host for
    /// the device's information; the host's answer (getInformationOfDevice) requests the feed.
    /// The host calls back this feed client; `layer` is not needed for that.
    void callForInformation(engine::Node* layer);
    /// The host's callback: requests the feed (the data it passes is not read).
    void getInformationOfDevice(engine::Node* node, const engine::ParamMap& data);
    void downloadFile(const std::string& url);
    void onHttpRequestCompleted(engine::Node* node, const engine::HttpResponse* response);
    /// Parses the feed and stores its lists: 0 when at least one app was stored, 1 when the feed
    /// held none, −1 when the text is not XML.
    int mainParsing(const std::vector<std::uint8_t>& bytes);
    /// Picks the next app from the stored lists and starts its picture download.
    void setNextItemtoShow();
    /// The same from the feed's apps, as parsed (and stored).
    void setNextItemtoShow(const std::vector<promo::PromoApp>& apps);
    void downLoadImage(const std::string& url);
    void onImageDownLoaded(const engine::HttpResponse* response);

    /// Called once the picked app's picture has been stored (or failed to), for the title
    /// screen's pop-up.
    void setOnPictureStored(std::function<void()> onStored) { onPictureStored_ = std::move(onStored); }

protected:
    DetailForCrossPromotion() = default;

private:
    std::function<void()> onPictureStored_;
};

}  // namespace game
