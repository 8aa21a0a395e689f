#pragma once

#include <memory>
#include <string>

#include "app/screens/VLScreen.h"
#include "platform/WebView.h"

namespace kit {
// Forward declarations are enough because the header holds these types by pointer; ViewRect is a
// value member, so WebView.h has to be included in full.
class Button;
class Label;
class List;
}  // namespace kit

namespace vlback {

// The practitioners found, as a list or on the service's map page, with where the
// search was based and the way to the search options.
class Practitioner : public VLScreen {
 public:
  // The name the display mode switch bears.
  static constexpr const char* VIEW_MODE = "viewMode";
  static constexpr const char* BASED_ON_POSTCODE = "Based on postcode:";
  static constexpr const char* BASED_ON = "Based on:";
  static constexpr const char* CURRENT_LOCATION = "your current location";
  // While the first fix is awaited: the search will be based on it, not on a postcode.
  static constexpr const char* LOCATING = "your location (finding it...)";
  static constexpr const char* LOCATION = "Location";
  static constexpr const char* UNKNOWN = "unknown";
  static constexpr const char* GETTING_LOCATION = "Getting your location .. please wait..";
  static constexpr const char* NO_GEOLOCATION =
      "Automatic geolocation isn't available on your device. Please input your postcode manually in search "
      "options";
  static constexpr const char* OFFLINE =
      "Couldn't connect to the network. Make sure your WIFI or mobile data is turned on";
  static constexpr const char* CONNECTING = "Connecting .. please wait";
  static constexpr const char* LOCATION_RECEIVED =
      "Location received .. now searching for practitioners in your area..";
  static constexpr const char* LOCATION_DISABLED =
      "Auto location disabled .. Please input your postcode manually in search options";
  static constexpr const char* MAP_STOPPED =
      "The map stopped working .. Switch to the list and back to the map to load it again";
  static constexpr const char* LOCATION_UNKNOWN =
      "Your location is unknown .. Please input your postcode manually in search options";

  Practitioner();
  ~Practitioner() override;

  void resolveLocation();
  void resolverNetworkStatus();
  void createListView();
  void createMapView();
  void onLocationReceived();
  void onLocationStatsUpdate(bool allowed);
  void searchForPractitioners();
  void refreshResults();
  void showErrorMessage(const std::string& text);
  void listChanged(std::size_t index);
  // A navigation the map page started; always cancelled (false).
  bool onLocationChanging(const std::string& url);
  void clearWebView();
  // The map page's process ended: the view goes, the status label says so, and the
  // next switch to the map loads it afresh.
  void onMapStopped(const std::string& why);

  const std::string& mapURL() const { return mapURL_; }

  std::string backTarget() const override;

 protected:
  void createBG() override;
  void initContent() override;
  void defferedStart() override;
  void onDisplayModeChange(bool isList) override;
  void clear() override;

 private:
  static std::string backLabelFor();
  void setLocationLabels(const std::string& basis, const std::string& location);
  void setStatus(const std::string& text);
  void buildFooter();
  void placeContent();

  std::string mapURL_;
  kit::List* list_ = nullptr;
  std::unique_ptr<platform::WebView> webView_;
  platform::ViewRect content_;
  kit::Label* status_txt = nullptr;
  kit::Label* basis_txt = nullptr;
  kit::Label* location_txt = nullptr;
  kit::Button* searchOptions_btn = nullptr;
  bool cleared_ = false;
};

}  // namespace vlback
