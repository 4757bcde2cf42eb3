"""Reads the game's window like a player: the board from the sheet's faces and glyphs, the bar,
the counter, the badge, the title and the info panel."""
import os

from PIL import Image, ImageChops, ImageStat

EMPTY_COLOUR = (1, 99, 18)
MAGENTA = (255, 0, 255)
WINDOW_SIZE = (480, 360)

BAR_COMPLETE = (166, 199, 66)
SWEEP_LINE = (0, 33, 0)
COUNTER_FRESH = (199, 199, 99)
COUNTER_PLAYED = (230, 230, 80)
INFO_PANEL = (22, 44, 22)

# Where each level puts its cells and where the sheet keeps its pictures.
LEVELS = {
    1: dict(size=3, left=153, top=32, pitch=104, tile=100, face=(360, 350),
            glyph=(35, 408, 35, 47), glyph_at=(31, 25)),
    2: dict(size=4, left=151, top=30, pitch=79, tile=75, face=(470, 350),
            glyph=(45, 459, 45, 29), glyph_at=(15, 22)),
    3: dict(size=5, left=151, top=30, pitch=63, tile=60, face=(550, 350),
            glyph=(30, 492, 30, 30), glyph_at=(16, 16)),
}

LEVEL_BUTTONS = {1: (45, 90), 2: (74, 90), 3: (103, 90)}
NEW_GAME_BUTTON = (74, 264)
INFO_BUTTON = (74, 295)
EXIT_BUTTON = (74, 326)
MENU_BUTTON_TOPS = (249, 280, 311)
NOWHERE = (140, 200)  # between the buttons and the board: over no target
COUNTER_BOX = (22, 221, 126, 249)
SWEEP_BLOCK = (150, 28, 463, 342)  # the board's part of the window that the sweep moves down
BADGE = dict(sheet=(597, 177, 110, 110), at=(19, 108))
BANNER = dict(sheet=(0, 347, 355, 58), at=(62, 130))


def cell_box(level, cell):
    """The window rectangle (x0, y0, x1, y1) of cell 0 .. size*size-1, row by row."""
    g = LEVELS[level]
    row, column = divmod(cell, g["size"])
    x = g["left"] + column * g["pitch"]
    y = g["top"] + row * g["pitch"]
    return x, y, x + g["tile"], y + g["tile"]


def cell_centre(level, cell):
    x0, y0, x1, y1 = cell_box(level, cell)
    return (x0 + x1) // 2, (y0 + y1) // 2


def _keyed(picture):
    """The sheet as the game holds it: magenta is see-through."""
    rgba = picture.convert("RGBA")
    pixels = rgba.load()
    for y in range(rgba.height):
        for x in range(rgba.width):
            if pixels[x, y][:3] == MAGENTA:
                pixels[x, y] = (0, 0, 0, 0)
    return rgba


class Sheet:
    """The game's own sprite sheet, from which every tile's exact picture is composed."""

    def __init__(self, game_dir):
        self.picture = _keyed(Image.open(os.path.join(game_dir, "cgr.png")))
        # Exact bytes of every tile picture and of the empty cell, per level.
        self.tiles = {}
        self.tile_pictures = {}
        for level, g in LEVELS.items():
            size = g["tile"]
            fx, fy = g["face"]
            gx, gy, gw, gh = g["glyph"]
            face = self.picture.crop((fx, fy, fx + size, fy + size))
            known = {Image.new("RGB", (size, size), EMPTY_COLOUR).tobytes(): 0}
            pictures = {}
            for number in range(1, g["size"] ** 2 + 1):
                tile = face.copy()
                glyph = self.picture.crop((gx * number, gy, gx * number + gw, gy + gh))
                tile.alpha_composite(glyph, g["glyph_at"])
                tile = tile.convert("RGB")
                pictures[number] = tile
                if number < g["size"] ** 2:
                    known[tile.tobytes()] = number
            self.tiles[level] = known
            self.tile_pictures[level] = pictures

    def region(self, box):
        x, y, w, h = box
        return self.picture.crop((x, y, x + w, y + h))

    def read_cell(self, shot, level, cell):
        """The number on the cell, 0 for the empty cell, None for anything else (mid-slide)."""
        crop = shot.crop(cell_box(level, cell))
        return self.tiles[level].get(crop.tobytes())

    def read_board(self, shot, level):
        """Every cell's number; None where a cell shows no exact tile."""
        return [self.read_cell(shot, level, cell) for cell in range(LEVELS[level]["size"] ** 2)]

    def dealt_board(self, shot, level):
        """The board if the window shows a whole board of this level (each tile once, one empty
        cell), else None."""
        board = self.read_board(shot, level)
        if None in board or sorted(board) != list(range(len(board))):
            return None
        return board

    def shows_last_tile(self, shot, level, tolerance=8):
        """The completion fades the last tile in: near its picture, not exactly."""
        count = LEVELS[level]["size"] ** 2
        crop = shot.crop(cell_box(level, count - 1))
        return _max_difference(crop, self.tile_pictures[level][count]) <= tolerance

    def fills_last_cell(self, shot, level, tolerance=8):
        """The last cell anywhere on its way from the empty cell to the last tile: empty, fading
        (each fade step moves every pixel from where it was towards the tile's) or faded in."""
        count = LEVELS[level]["size"] ** 2
        crop = shot.crop(cell_box(level, count - 1))
        tile = self.tile_pictures[level][count]
        empty = Image.new("RGB", tile.size, EMPTY_COLOUR)
        below = ImageChops.subtract(ImageChops.darker(empty, tile), crop)
        above = ImageChops.subtract(crop, ImageChops.lighter(empty, tile))
        return max(_brightest(below), _brightest(above)) <= tolerance

    def shows_badge(self, shot, tolerance=8):
        """The solved badge over the pattern (faded in by repeated tinted draws, so nearly exact;
        the pulsing frame on its edge is left out)."""
        return self._shows_picture(shot, BADGE, 3, tolerance, 1.0)

    def shows_title(self, shot, tolerance=10):
        """The banner of the title screen, at the brightness its fade-in ends with."""
        return self._shows_picture(shot, BANNER, 0, tolerance, 249 / 255)

    def title_brightness(self, shot, tolerance=10, dimmest=0.25):
        """How bright the title's banner shows (0 to 1) while the title fades in, holds and fades
        out; None where the window shows no banner, or one too dim to tell from a dark screen."""
        x, y, w, h = BANNER["sheet"]
        ax, ay = BANNER["at"]
        picture = self.region(BANNER["sheet"])
        opaque = picture.getchannel("A").point(lambda a: 255 if a == 255 else 0)
        full = sum(ImageStat.Stat(picture.convert("RGB"), mask=opaque).sum)
        seen = sum(ImageStat.Stat(shot.crop((ax, ay, ax + w, ay + h)), mask=opaque).sum)
        brightness = seen / full
        if brightness < dimmest or brightness > 1.0:
            return None
        return brightness if self._shows_picture(shot, BANNER, 0, tolerance, brightness) else None

    def menu_unlit(self, shot):
        """The new-game, info and exit buttons as the background shows them, none lit."""
        return all(self._shows_picture(shot, dict(sheet=(19, y - 13, 110, 30), at=(19, y)), 0, 0,
                                       1.0)
                   for y in MENU_BUTTON_TOPS)

    def _shows_picture(self, shot, where, margin, tolerance, brightness):
        x, y, w, h = where["sheet"]
        ax, ay = where["at"]
        picture = self.region((x + margin, y + margin, w - 2 * margin, h - 2 * margin))
        crop = shot.crop((ax + margin, ay + margin, ax + w - margin, ay + h - margin))
        expected = picture.convert("RGB").point(lambda v: round(v * brightness))
        opaque = picture.getchannel("A").point(lambda a: 255 if a == 255 else 0)
        difference = ImageChops.difference(crop, expected)
        worst = ImageStat.Stat(difference, mask=opaque).extrema
        return max(high for _, high in worst) <= tolerance


def _brightest(picture):
    return max(high for _, high in picture.getextrema())


def _max_difference(a, b):
    return _brightest(ImageChops.difference(a, b))


def bar_complete(shot):
    return all(shot.getpixel((x, 8)) == BAR_COMPLETE for x in range(200, 450))


def sweep_line_shown(shot):
    """The dark line the new-game sweep draws over the bar, seen at its left end."""
    return all(shot.getpixel((x, 8)) == SWEEP_LINE for x in range(200, 210))


def sweep_over(shot):
    """The new-game sweep at its end: the board's block all its top row repeated down, the line
    along the whole bar. The next deal waits for the button to come up, so this stays while the
    button is held."""
    x0, y0, x1, y1 = SWEEP_BLOCK
    top_row = shot.crop((x0, y0, x1, y0 + 1)).resize((x1 - x0, y1 - y0), Image.NEAREST)
    return (all(shot.getpixel((x, 8)) == SWEEP_LINE for x in range(200, 450))
            and same_pixels(shot, top_row, SWEEP_BLOCK, (0, 0, x1 - x0, y1 - y0)))


def counter_colours(shot):
    """Which of the counter's two text colours show in its box."""
    found = set()
    x0, y0, x1, y1 = COUNTER_BOX
    colours = shot.crop(COUNTER_BOX).getcolors(maxcolors=(x1 - x0) * (y1 - y0))
    for _, colour in colours:
        if colour in (COUNTER_FRESH, COUNTER_PLAYED):
            found.add(colour)
    return found


def counter_picture(shot):
    return shot.crop(COUNTER_BOX).tobytes()


def info_panel_open(shot):
    """The info panel fully open: its ground at the corners of its whole height."""
    return all(shot.getpixel(p) == INFO_PANEL for p in ((3, 58), (476, 58), (3, 301), (476, 301)))


def same_pixels(a, b, box, b_box=None):
    """Whether a's box and b's (b_box when given, else the same box) hold the same pixels."""
    return ImageChops.difference(a.crop(box), b.crop(b_box or box)).getbbox() is None
