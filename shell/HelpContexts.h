#pragma once

// The program's help contexts live beside the help pages, where the dialogs
// below the shell can reach them too.
#include "resources/help/HelpContexts.h"
