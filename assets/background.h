// The background picture: baize, the framed board and the left panel in its plain state.
#pragma once

#include "font_files.h"
#include "raster.h"

void paint_background(raster &r, const font_files &fonts);
