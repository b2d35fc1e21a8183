#include "TTabbedNotebook.h"
