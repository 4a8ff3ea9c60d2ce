// The board's pages fed from the records' store: its rows as the pages' rows.
#pragma once

#include "records/board_routes.h"
#include "records/database.h"

namespace driftle {
namespace board {

// The pages' source reading from `pool` (the primary, or a read replica of it). The pool must
// outlive the server.
Source storeSource(records::Pool& pool);

}  // namespace board
}  // namespace driftle
