// Registers the seasons' skin table for content.
#include "seasons/view/SeasonEventsStylesheet.h"

namespace bw {

BW_REGISTER_TYPE(Asset, SeasonEventsStylesheet, "SeasonEventsStylesheet");

}  // namespace bw
