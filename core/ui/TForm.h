// The program's base window lives in core/forms, below the report windows
// that derive from it; this header keeps the older include path working.
#pragma once

#include "core/forms/TForm.h"
