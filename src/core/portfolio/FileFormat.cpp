#include "core/portfolio/FileFormat.h"
