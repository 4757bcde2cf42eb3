"""The demo's own solver, not the game's: the demo reads the board off the screen as a player would.

Solves a sliding-tile board by placing a tile or two at a time: the top rows first, then the
last two rows column by column, then the last 2 x 2 corner. Not the fewest moves, but always
within a second, even at 5 x 5."""
from collections import deque


def _groups(size):
    """The tiles to place together, in order (numbers; tile t belongs in cell t - 1)."""
    groups = []
    for row in range(size - 2):
        first = row * size + 1
        groups += [[t] for t in range(first, first + size - 2)]
        # The last two of a row only go in together.
        groups.append([first + size - 2, first + size - 1])
    for column in range(size - 2):
        groups.append([(size - 2) * size + column + 1, (size - 1) * size + column + 1])
    corner = (size - 2) * size + size - 2
    groups.append([corner + 1, corner + 2, corner + size + 1])
    return groups


def _neighbours(size):
    result = []
    for cell in range(size * size):
        row, column = divmod(cell, size)
        near = []
        if column > 0:
            near.append(cell - 1)
        if column < size - 1:
            near.append(cell + 1)
        if row > 0:
            near.append(cell - size)
        if row < size - 1:
            near.append(cell + size)
        result.append(near)
    return result


def _place(board, size, group, fixed, neighbours):
    """Shortest clicks that bring the group's tiles home without disturbing fixed cells."""
    start = (board.index(0),) + tuple(board.index(t) for t in group)
    goal = tuple(t - 1 for t in group)
    if start[1:] == goal:
        return []
    came_from = {start: None}
    queue = deque([start])
    while queue:
        state = queue.popleft()
        empty = state[0]
        for cell in neighbours[empty]:
            if cell in fixed:
                continue
            # The tile on `cell` slides into the empty cell.
            tiles = tuple(empty if p == cell else p for p in state[1:])
            following = (cell,) + tiles
            if following in came_from:
                continue
            came_from[following] = (state, cell)
            if tiles == goal:
                clicks = []
                while came_from[following] is not None:
                    following, click = came_from[following]
                    clicks.append(click)
                return clicks[::-1]
            queue.append(following)
    raise ValueError("the board cannot be solved")


def apply_click(board, size, cell):
    """The board after clicking `cell`; the tile there must touch the empty cell."""
    empty = board.index(0)
    if empty not in _neighbours(size)[cell]:
        raise ValueError("cell %d does not touch the empty cell" % cell)
    after = list(board)
    after[empty], after[cell] = after[cell], 0
    return after


def solve(board, size):
    """The cells (0-based, row by row) to click, in order, to put the board in order with the
    empty cell last."""
    board = list(board)
    neighbours = _neighbours(size)
    fixed = set()
    clicks = []
    for group in _groups(size):
        for cell in _place(board, size, group, fixed, neighbours):
            board = apply_click(board, size, cell)
            clicks.append(cell)
        fixed.update(t - 1 for t in group)
    # The empty cell may still sit elsewhere in the last corner.
    if board != list(range(1, size * size)) + [0]:
        raise ValueError("the board cannot be solved")
    return clicks
