#include "platform/ui/ProgressBar.h"

#include <algorithm>

#include "platform/runtime/RuntimeError.h"

namespace scriven {

ProgressBar::ProgressBar(Control& parent, std::string name) : Control(parent, std::move(name), Kind{.ownWindow = true}) {}

void ProgressBar::setValue(double value)
{
    if (value < min_ || value > max_)
        throw RuntimeError(err::InvalidPropertyValue, name());
    value_ = value;
}

void ProgressBar::setRange(double min, double max)
{
    if (min >= max)
        throw RuntimeError(err::InvalidPropertyValue, name());
    min_ = min;
    max_ = max;
    value_ = std::clamp(value_, min_, max_);
}

} // namespace scriven
