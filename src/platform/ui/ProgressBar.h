#pragma once

#include "platform/ui/Control.h"

namespace scriven {

// A progress bar: a value between Min and Max (0 and 100 unless set); no events.
class ProgressBar : public Control {
public:
    ProgressBar(Control& parent, std::string name);

    double value() const { return value_; }
    // Error 380 outside Min to Max.
    void setValue(double value);
    double min() const { return min_; }
    double max() const { return max_; }
    // Error 380 when Min would not lie below Max; the value is kept inside the new range.
    void setRange(double min, double max);

private:
    double value_ = 0;
    double min_ = 0;
    double max_ = 100;
};

} // namespace scriven
