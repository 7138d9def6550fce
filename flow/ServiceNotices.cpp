// flow/ServiceNotices.cpp — the notices' one instance each.
#include "flow/ServiceNotices.h"

Event<>& ServiceNotices::BannerDisplay() {
    static Event<> event;
    return event;
}
