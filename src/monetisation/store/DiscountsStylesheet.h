// How each discount shows itself: its four templates by the discount's key, and the rule that picks the one
// discount shown when several run (the first in the settings' order that has a style).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/OrderedMap.h"
#include "monetisation/store/Discount.h"

namespace bw {

struct DiscountStyle : Describable {
  std::string _shopTemplateKey;
  std::string _discountLabelTemplateKey;
  std::string _shopButtonLabelTemplateKey;
  std::string _noticeScreenKey;
  const std::string& ShopTemplateKey() const { return _shopTemplateKey; }
  const std::string& DiscountLabelTemplateKey() const { return _discountLabelTemplateKey; }
  const std::string& ShopButtonLabelTemplateKey() const { return _shopButtonLabelTemplateKey; }
  const std::string& NoticeScreenKey() const { return _noticeScreenKey; }
  void Describe(Fields& f) override {
    f("_shopTemplateKey", _shopTemplateKey);
    f("_discountLabelTemplateKey", _discountLabelTemplateKey);
    f("_shopButtonLabelTemplateKey", _shopButtonLabelTemplateKey);
    f("_noticeScreenKey", _noticeScreenKey);
  }
};

class DiscountsStylesheet : public Asset {
 public:
  void Describe(Fields& fields) override { fields("_discountStyles", _discountStyles); }
  // Null when the stylesheet has no style for the key.
  const DiscountStyle* GetDiscountStyle(const std::string& key) const { return _discountStyles.Find(key); }
  bool ContainsStyle(const std::string& key) const { return GetDiscountStyle(key) != nullptr; }
  void AddStyle(const std::string& key, DiscountStyle style) { _discountStyles[key] = std::move(style); }
  // Among the running discounts that have a style, the one earliest in the settings; null when none has.
  const Discount* GetVisibleDiscount(const std::vector<std::shared_ptr<DiscountController>>& activeDiscounts,
                                     const std::vector<Discount>& allDiscounts) const;
  const DiscountStyle* GetActiveStyle(const std::vector<std::shared_ptr<DiscountController>>& activeDiscounts,
                                      const std::vector<Discount>& allDiscounts) const;

 private:
  OrderedMap<DiscountStyle> _discountStyles;
};

}  // namespace bw
