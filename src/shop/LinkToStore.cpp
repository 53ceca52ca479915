// The link's three cases: no shop yet, a shop on screen, a shop closing (nothing). A link placed by a feature
// below the shop names no view and asks whichever shop the scene has.
#include "shop/LinkToStore.h"

#include "shop/ShopView.h"

namespace bw {

BW_COMPONENT(LinkToStore, "LinkToStore");

void LinkToStore::Describe(Fields& fields) {
  fields("_snapToOnShow", _snapToOnShow);
  fields("_storeView", _storeView);
  fields.Action("GoToStore", [this] { GoToStore(); });
}

void LinkToStore::GoToStore() {
  ShopView* view = _storeView.Get();
  if (!view) return ShopLink::GoTo(GetEngine(), _snapToOnShow);
  ShopScreen* screen = view->Screen();
  if (!screen) return view->Show(_snapToOnShow);
  if (screen->IsVisible()) screen->SnapTo(_snapToOnShow);
}

}  // namespace bw
