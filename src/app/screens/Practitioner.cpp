/*
 * Finds practitioners by postcode or device position and shows them as a list or on a map page in
 * a native web view. defferedStart settles the location, reports the network state and shows
 * results the model already holds. A position that arrives later starts a search, whose reply goes
 * through refreshResults to onDisplayModeChange, which builds the chosen view. A pick in either
 * view is stored in the model before the detail screen opens. The message, list and map share
 * content_, so placeContent must run whenever one of them changes.
 */
#include "app/screens/Practitioner.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/ui/VLSwitchButton.h"
#include "app/utils/GeoLoc.h"
#include "app/utils/Network.h"
#include "app/utils/PractitionerLinks.h"
#include "app/utils/PractitionerText.h"
#include "engine/Texture.h"
#include "engine/TiledImage.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/List.h"
#include "kit/VerticalLayout.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace vlback {

namespace {

// The scaled size loses its fraction: 30 at scale 0.75 becomes 22.
engine::TextFormatPtr white(double size, double scale, engine::TextAlign align = engine::TextAlign::Left) {
  auto format =
      engine::makeTextFormat(Assets::getInstance().HelveticaRoman, static_cast<int>(size * scale), 0xFFFFFF);
  format->align = align;
  return format;
}

}  // namespace

Practitioner::Practitioner() : VLScreen("Find a practitioner", backLabelFor()) {
  theme = "yellow";
  useContainers = false;
  // Used twice: to build the address of the map page and to recognise the navigations that carry a
  // pick.
  mapURL_ = std::string(Model::apiURL) + std::string(Model::practitionersAPI);
}

Practitioner::~Practitioner() {
  clear();
}

void Practitioner::createBG() {
  createWhiteBG();
}

// Opened from the home menu it leads home; from the dashboard, back there.
std::string Practitioner::backLabelFor() {
  return Model::getInstance().practitionerBack2Link == Main::HOME ? "Home" : "Back";
}

void Practitioner::initContent() {
  buildSwitchButtonHeader("prSwitch_list", "prSwitch_map");
  if (switchBtn) switchBtn->setName(VIEW_MODE);
  // Sets content_, which placeContent at the end of this method depends on.
  buildFooter();

  auto status = std::make_unique<kit::Label>();
  // A copy, so that centring the message does not change the format shared through Assets.
  auto format = std::make_shared<engine::TextFormat>(*Assets::getInstance().helvRom26Dark);
  format->align = engine::TextAlign::Center;
  status->setTextFormat(format);
  status->setWordWrap(true);
  status->setWidth(static_cast<float>(std::round(0.8 * wid)));
  status->setTouchable(false);
  status_txt = &addChild(std::move(status));
  placeContent();
}

void Practitioner::buildFooter() {
  const engine::Texture* strip = Assets::getTextureByID("practFooter");
  // Without the strip's texture the footer keeps a height of 110 scaled pixels, so its labels and
  // button still have a place.
  const int footerHeight = strip ? static_cast<int>(strip->height() * scale) : static_cast<int>(110 * scale);
  const float top = static_cast<float>(hei - footerHeight);
  if (strip) {
    auto bar = std::make_unique<engine::TiledImage>(
        strip, static_cast<float>(wid), static_cast<float>(footerHeight), static_cast<float>(scale));
    bar->setPosition(static_cast<float>(menuWidth), top);
    bar->setTouchable(false);
    addChild(std::move(bar));
  }
  // What is left between nextAvailablyY and the footer. With a stage 960 high, a footer of 110 and
  // a start at 100, the area is 750 high.
  content_ = {menuWidth, nextAvailablyY, wid, static_cast<int>(top) - nextAvailablyY};

  auto basis = std::make_unique<kit::Label>();
  basis->setTextFormat(white(20, scale));
  basis->setTouchable(false);
  basis->setPosition(static_cast<float>(menuWidth + leftEdge),
                     top + static_cast<float>(std::round(22 * scale)));
  basis_txt = &addChild(std::move(basis));
  auto location = std::make_unique<kit::Label>();
  location->setTextFormat(white(30, scale));
  location->setTouchable(false);
  location->setPosition(static_cast<float>(menuWidth + leftEdge),
                        top + static_cast<float>(std::round(48 * scale)));
  location_txt = &addChild(std::move(location));

  auto button = std::make_unique<kit::Button>("Search options");
  button->addStyleName(Assets::BUTTON_HEADER);
  button->setPaddingLeft(static_cast<float>(btnPadding));
  button->setPaddingRight(static_cast<float>(btnPadding));
  button->onTriggered = [this] { loadScreen(std::string(Main::PRACTITIONER_SEARCH)); };
  auto& added = addChild(std::move(button));
  // The width and height used to place the button against the right edge are read after this.
  added.validate();
  added.setPosition(std::round(menuWidth + wid - 20 * scale - added.width()),
                    std::round(top + (footerHeight - added.height()) / 2));
  searchOptions_btn = &added;
}

void Practitioner::defferedStart() {
  VLScreen::defferedStart();
  resolveLocation();
  // Runs after the location step, so an offline or connecting message replaces one about the
  // location.
  resolverNetworkStatus();
  // Without results the area stays empty under the message; an empty result still builds its view.
  if (model->practitioners_arr) onDisplayModeChange(model->practitionersListMode);
}

void Practitioner::setLocationLabels(const std::string& basis, const std::string& location) {
  if (basis_txt) basis_txt->setText(basis);
  if (location_txt) location_txt->setText(location);
}

void Practitioner::setStatus(const std::string& text) {
  if (status_txt) status_txt->setText(text);
  // The new text may need a band of another height, or none, so the list or map is fitted again.
  placeContent();
}

// A message over the list or the map would be drawn under the rows or hidden by the
// web view's native window: it takes a band at the top of the content area, and the
// list or map the rest. Over an empty area it stays in the middle of the screen.
void Practitioner::placeContent() {
  if (!status_txt) return;
  // A hidden list does not count as cover, so the message may stand in the middle over it.
  const bool covered = (list_ && list_->visible()) || webView_;
  platform::ViewRect area = content_;
  const float x = static_cast<float>(menuWidth + std::round(0.1 * wid));
  if (covered && !status_txt->text().empty()) {
    status_txt->validate();
    const int gap = static_cast<int>(std::round(20 * scale));
    // The label's height is rounded up and gets a gap above and below: 30 at scale 1 makes a band
    // of 70, and an area 750 high keeps 680. The max below stops a very long message from making
    // the height negative.
    const int band = static_cast<int>(std::ceil(status_txt->height())) + 2 * gap;
    status_txt->setPosition(x, static_cast<float>(content_.y + gap));
    area.y += band;
    area.height = std::max(0, area.height - band);
  } else {
    status_txt->setPosition(x, static_cast<float>(hei / 2));
  }
  // A hidden list is fitted too, so it has the right place when it is shown again.
  if (list_) {
    list_->setPosition(static_cast<float>(area.x), static_cast<float>(area.y));
    list_->setSize(static_cast<float>(area.width), static_cast<float>(area.height));
  }
  if (webView_) webView_->setRect(area);
}

void Practitioner::resolveLocation() {
  GeoLoc& geo = GeoLoc::getInstance();
  // A chosen postcode outranks the device position, as it does in searchForPractitioners. A
  // position already known is used without asking the sensor again.
  if (model->selectedPostcode) {
    setLocationLabels(BASED_ON_POSTCODE, *model->selectedPostcode);
  } else if (geo.isAvailable && geo.latLon) {
    setLocationLabels(BASED_ON, CURRENT_LOCATION);
  } else if (geo.isAvailable) {
    setLocationLabels(BASED_ON, LOCATING);
    setStatus(GETTING_LOCATION);
    // The sensor's reply may come after this screen has gone: clear() drops both.
    geo.getGeoLocation([this] { onLocationReceived(); },
                       [this](bool allowed) { onLocationStatsUpdate(allowed); });
  } else {
    setLocationLabels(LOCATION, UNKNOWN);
    setStatus(NO_GEOLOCATION);
  }
}

void Practitioner::resolverNetworkStatus() {
  const Network& network = Network::getInstance();
  if (!Network::IS_ONLINE && !network.detecting) setStatus(OFFLINE);
  if (network.detecting) setStatus(CONNECTING);
}

void Practitioner::onLocationReceived() {
  GeoLoc::getInstance().onLatLonReceived = nullptr;
  setLocationLabels(BASED_ON, CURRENT_LOCATION);
  // Stands until refreshResults clears it or showErrorMessage replaces it.
  setStatus(LOCATION_RECEIVED);
  searchForPractitioners();
}

void Practitioner::onLocationStatsUpdate(bool allowed) {
  if (!allowed) {
    setLocationLabels(LOCATION, UNKNOWN);
    setStatus(LOCATION_DISABLED);
    return;
  }
  // Permission may come before a position does. In that case nothing is searched yet, and
  // onLocationReceived starts the search when the position arrives.
  if (GeoLoc::getInstance().latLon) searchForPractitioners();
}

void Practitioner::searchForPractitioners() {
  platform::QueryParams params{{"format", "json"}};
  const GeoLoc& geo = GeoLoc::getInstance();
  // Only one of the two is sent. With neither, the query carries the format alone.
  if (model->selectedPostcode) {
    params.emplace_back("postcode", *model->selectedPostcode);
  } else if (geo.latLon) {
    params.emplace_back("latlong", PractitionerLinks::degrees(geo.latLon->lat) + "," +
                                       PractitionerLinks::degrees(geo.latLon->lng));
  }
  // The reply may come after this screen has gone, so the callbacks hold a handle instead of this.
  // If the handle no longer yields the screen, the cast gives null and the reply is dropped.
  model->searchForPractitioners(
      params,
      [self = handle()] {
        if (auto* screen = dynamic_cast<Practitioner*>(self.get())) screen->refreshResults();
      },
      [self = handle()](const std::string& text) {
        if (auto* screen = dynamic_cast<Practitioner*>(self.get())) screen->showErrorMessage(text);
      });
}

void Practitioner::refreshResults() {
  // Cleared before the view is built, because createMapView may set a message of its own that has
  // to remain.
  setStatus("");
  onDisplayModeChange(model->practitionersListMode);
}

void Practitioner::showErrorMessage(const std::string& text) {
  setStatus(text);
}

// Also runs when results arrive, not just when the mode changes, so the view is refreshed and the
// event sent in both cases.
void Practitioner::onDisplayModeChange(bool isList) {
  if (isList) {
    createListView();
  } else {
    createMapView();
  }
  // Kept in the model so that defferedStart opens the next visit in the same mode.
  model->practitionersListMode = isList;
  if (switchBtn) switchBtn->setTexture(isList);
  trackEvent("toggleViewMode", isList ? "list" : "map");
}

void Practitioner::createListView() {
  // The web view's native window would cover the list, so it goes first.
  if (webView_) clearWebView();
  std::vector<std::any> items;
  if (model->practitioners_arr)
    items.assign(model->practitioners_arr->begin(), model->practitioners_arr->end());
  // A list built earlier is reused with the new items. The scroll to the selected practitioner
  // belongs to the first build only.
  if (list_) {
    list_->setItems(std::move(items));
    list_->setVisible(true);
    placeContent();
    return;
  }
  auto list = std::make_unique<kit::List>();
  list->addStyleName(Assets::PRAC_LIST);
  list->setAccessibleName("Practitioners");
  // Copied so that the label function does not depend on this screen. Each item must hold a
  // Model::PractitionerPtr, or the any_cast in it throws.
  const double rowScale = scale;
  list->setLabelFunction([rowScale](const std::any& item) {
    return PractitionerText::rowText(*std::any_cast<const Model::PractitionerPtr&>(item), rowScale);
  });
  const float side = static_cast<float>(std::round((isOnTablet ? 50 : 30) * scale));
  auto layout = std::make_unique<kit::VerticalLayout>();
  layout->gap = 0;
  layout->padding = kit::Padding{0, side, side, side};
  layout->useVirtualLayout = true;
  layout->horizontalAlign = kit::HorizontalAlign::Justify;
  list->setLayout(std::move(layout));
  list->setItems(std::move(items));
  list->isSelectable = false;
  list->onItemTriggered = [this](std::size_t index) { listChanged(index); };
  list->setPosition(static_cast<float>(content_.x), static_cast<float>(content_.y));
  list->setSize(static_cast<float>(content_.width), static_cast<float>(content_.height));
  list_ = &addChild(std::move(list));
  placeContent();
  // The list is laid out at its final size before it is asked to scroll to a row.
  list_->validate();
  // The stored index may be negative or come from a longer result: 12 with ten rows is ignored and
  // the list stays at the top. The sign is tested before the cast, which would turn a negative
  // value into a huge one.
  const auto index = model->selectedPractitionerIDX;
  if (index >= 0 && static_cast<std::size_t>(index) < list_->items().size())
    list_->scrollToIndex(static_cast<std::size_t>(index));
}

void Practitioner::listChanged(std::size_t index) {
  // Rows were copied from practitioners_arr in order, so a row's index is also its place there.
  // The check covers a result that has been dropped or shortened since.
  if (!model->practitioners_arr || index >= model->practitioners_arr->size()) return;
  // The index brings a rebuilt list back to this row; the pointer below is the selected entry
  // itself.
  model->selectedPractitionerIDX = static_cast<std::int32_t>(index);
  model->selectedPractitioner = (*model->practitioners_arr)[index];
  loadScreen(std::string(Main::PRACTITIONER_DETAIL));
}

void Practitioner::createMapView() {
  // Hidden and not destroyed, so that createListView can reuse it. The placeContent call after it
  // moves a message back to the middle.
  if (list_) list_->setVisible(false);
  placeContent();
  const GeoLoc& geo = GeoLoc::getInstance();
  // The map needs a place to show, so without a postcode or a position the method ends with a
  // message before it makes a web view.
  if (!model->selectedPostcode && !geo.latLon) {
    setLocationLabels(LOCATION, UNKNOWN);
    setStatus(LOCATION_UNKNOWN);
    return;
  }
  // The address depends on the current postcode or position, so each call starts with a new web
  // view.
  if (webView_) clearWebView();
  platform::WebViewFactory* factory =
      platform::Services::installed() ? platform::Services::current().webViews : nullptr;
  if (!factory || !factory->isSupported()) {
    platform::logWarning("Practitioner: this device has no web view; the map stays empty");
    return;
  }
  webView_ = factory->create();
  if (!webView_) {
    platform::logWarning("Practitioner: the web view could not be made; the map stays empty");
    return;
  }
  // The view now counts as cover: it gets its rectangle, and a message still showing moves to the
  // band above it.
  placeContent();
  // The listeners are set before load, so that they are in place for the first navigation or
  // error.
  webView_->onNavigation = [this](const std::string& url) { return onLocationChanging(url); };
  webView_->onError = [](const std::string& message) {
    platform::logWarning("Practitioner: map page: ", message);
  };
  webView_->onCrash = [this](const std::string& why) { onMapStopped(why); };
  // Removes only the message left by onMapStopped; another, such as the offline one, stays.
  if (status_txt && status_txt->text() == MAP_STOPPED) setStatus("");
  webView_->load(PractitionerLinks::mapAddress(mapURL_, model->selectedPostcode, geo.latLon));
}

// A navigation of the map page serves as a message: the id is read from its address and looked up
// in the model. Every path returns false, whether or not a practitioner was found.
bool Practitioner::onLocationChanging(const std::string& url) {
  const auto id = PractitionerLinks::pickedId(url, mapURL_);
  if (!id) {
    platform::logWarning("Practitioner: a navigation of the map page names no practitioner: ", id.error());
    return false;
  }
  const Model::PractitionerPtr* found = nullptr;
  if (model->practitionersDict_arr) {
    const auto it = model->practitionersDict_arr->find(id.value());
    if (it != model->practitionersDict_arr->end()) found = &it->second;
  }
  if (!found) {
    platform::logWarning("Practitioner: the map page picked an unknown practitioner ", id.value());
    return false;
  }
  // found points into the model's dictionary, so the entry is copied to the selection before the
  // view is torn down and the screen changes.
  model->selectedPractitioner = *found;
  // Views copy their listener before calling it, so the view may go from inside it.
  clearWebView();
  loadScreen(std::string(Main::PRACTITIONER_DETAIL));
  return false;
}

void Practitioner::onMapStopped(const std::string& why) {
  platform::logWarning("Practitioner: the map page stopped (", why, ")");
  // Views copy their listener before calling it, so the view may go from inside it.
  clearWebView();
  // Set after the web view has gone: with the list hidden nothing covers the area, so the message
  // stands in the middle.
  setStatus(MAP_STOPPED);
}

void Practitioner::clearWebView() {
  if (!webView_) return;
  // The listeners are removed before the view is destroyed, so that nothing it reports while
  // closing reaches this screen.
  webView_->onNavigation = nullptr;
  webView_->onError = nullptr;
  webView_->onCrash = nullptr;
  webView_.reset();
}

void Practitioner::clear() {
  // The flag makes a repeated call do nothing, so clearing early and again from the destructor
  // works once.
  if (cleared_) return;
  cleared_ = true;
  GeoLoc& geo = GeoLoc::getInstance();
  // GeoLoc is shared and its listeners capture this screen, so they must be dropped before the
  // screen is destroyed.
  geo.onLatLonReceived = nullptr;
  geo.onLocationDisabled = nullptr;
  geo.stop();
  clearWebView();
}

}  // namespace vlback
