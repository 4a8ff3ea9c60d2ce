#include "trial/records_client.h"

namespace driftle {

bool recordsBuilt() {
#ifdef DRIFTLE_RECORDS_CLIENT
    return true;
#else
    return false;
#endif
}

}  // namespace driftle
