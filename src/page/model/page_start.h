#pragma once
// The start values of the page, which the start sets once the settings have their defaults.

namespace lq {

// Every picture slot the page can use is free (slot 51 never holds a picture and is free too), no
// workspace pictures are counted, and the painting order is the default one.
void InitPageStartValues();

}  // namespace lq
