// The desktop icon: a small framed board of ivory tiles with rounded, transparent corners.
#pragma once

#include "font_files.h"
#include "raster.h"

raster paint_icon(int size, const font_files &fonts);
