"""A tiny 3×5 pixel font for digits and a few letters on the review sheets."""
GLYPHS = {
    '0': '111101101101111', '1': '010110010010111', '2': '111001111100111',
    '3': '111001111001111', '4': '101101111001001', '5': '111100111001111',
    '6': '111100111101111', '7': '111001010010010', '8': '111101111101111',
    '9': '111101111001111', ' ': '000000000000000', '-': '000000111000000',
    'x': '000101010101000', '.': '000000000000010', ':': '000010000010000',
}


def draw_text(cv, x, y, text, col=(255, 255, 255), k=1, bg=None):
    if bg is not None:
        cv.rect(x - k, y - k, (len(text) * 4) * k + k, 7 * k, bg)
    for ch in text:
        g = GLYPHS.get(ch, GLYPHS[' '])
        for i, bit in enumerate(g):
            if bit == '1':
                cv.rect(x + (i % 3) * k, y + (i // 3) * k, k, k, col)
        x += 4 * k
    return x
