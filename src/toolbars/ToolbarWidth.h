#pragma once

#include <cstdint>

namespace scriven {

class Toolbar;

// modToolbars: the width the strips size themselves to, in twips: the visible buttons' widths, separators
// included. An error while counting ends the count with the sum reached so far, a sum beyond 16 bits too.
std::int16_t getToolbarWidth(const Toolbar& tlbr);

} // namespace scriven
