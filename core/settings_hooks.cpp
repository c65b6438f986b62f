#include "core/settings_hooks.h"

// Until the settings globals exist these are the values of a first start.
IniCreationGlobals iniCreationGlobals() { return {}; }
