#include "platform/host/UserControl.h"

#include "platform/host/ControlSite.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

UserControl::~UserControl()
{
    if (site_)
        site_->control_ = nullptr;
}

ControlSite& UserControl::site() const
{
    if (!site_)
        throw RuntimeError(err::ObjectNotSet);
    return *site_;
}

} // namespace scriven
