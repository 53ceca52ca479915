// The credits popup, opened from the settings over them; it only opens and closes.
#pragma once
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"

namespace bw {

class CreditsScreen : public PopupScreen {};

class CreditsView : public View<CreditsScreen> {
 public:
  void Show();
};

}  // namespace bw
