# Draws the parameter editors' icons into Client/ParameterWidget and Client/Button
# (pure Python, no imaging library): python3 draw-panel-icons.py
import math, os, struct, zlib

os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'Client'))

def png(path, w, h, px):
    raw = b''.join(b'\x00' + bytes(v for p in row for v in p) for row in px)
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)

def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l = dx * dx + dy * dy
    t = 0 if l == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / l))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))

def render(w, h, coverage, color):
    r, g, b = color
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            # 4x4 supersampling
            c = 0
            for sy in range(4):
                for sx in range(4):
                    c += coverage(x + (sx + .5) / 4, y + (sy + .5) / 4)
            row.append((r, g, b, int(255 * c / 16)))
        rows.append(row)
    return rows

def stroke(segments, width):
    return lambda x, y: 1 if min(seg_dist(x, y, *s) for s in segments) <= width / 2 else 0

def poly(points):
    return [(points[i][0], points[i][1], points[(i + 1) % len(points)][0], points[(i + 1) % len(points)][1])
            for i in range(len(points))]

def ring(cx, cy, r, width):
    return lambda x, y: 1 if abs(math.hypot(x - cx, y - cy) - r) <= width / 2 else 0

W, H = 36, 32
shapes = {
    'roi_box': stroke(poly([(9, 8), (27, 8), (27, 24), (9, 24)]), 2),
    'roi_circle': ring(18, 16, 8.5, 2),
    'roi_poly': stroke(poly([(10, 10), (22, 7), (27, 17), (19, 25), (9, 21)]), 2),
    'roi_full': lambda x, y: max(stroke(poly([(7, 7), (29, 7), (29, 25), (7, 25)]), 2)(x, y),
                                 stroke([(12, 12, 16, 12), (12, 12, 12, 15), (24, 20, 20, 20), (24, 20, 24, 17)], 2)(x, y)),
    'roi_draw': stroke([(10, 24, 25, 9), (10, 24, 9, 26), (23, 7, 27, 11)], 2.5),
}
colors = {'': (0xBB, 0xC6, 0xE6), '_enable': (0xF7, 0x64, 0x00), '_disable': (0x55, 0x5A, 0x66)}
for name, cov in shapes.items():
    for suffix, color in colors.items():
        png(f'ParameterWidget/{name}{suffix}.png', W, H, render(W, H, cov, color))
# The hint: an "i" in a ring.
tip = lambda x, y: max(ring(12, 12, 9, 2)(x, y), stroke([(12, 11, 12, 17)], 2.2)(x, y),
                       1 if math.hypot(x - 12, y - 7.5) <= 1.4 else 0)
png('ParameterWidget/ic_roi_tip.png', 24, 24, render(24, 24, tip, (0xBB, 0xC6, 0xE6)))
# Straw add and delete: a box with a plus or a minus.
box = stroke(poly([(5, 7), (21, 7), (21, 23), (5, 23)]), 2)
plus = stroke([(22, 20, 30, 20), (26, 16, 26, 24)], 2.2)
minus = stroke([(22, 20, 30, 20)], 2.2)
straw = {'Straw_AddROI': lambda x, y: max(box(x, y), plus(x, y)),
         'Straw_DeleteROI': lambda x, y: max(box(x, y), minus(x, y))}
for name, cov in straw.items():
    for suffix, color in {'': (0xBB, 0xC6, 0xE6), '_sel': (0xF7, 0x64, 0x00), '_dis': (0x55, 0x5A, 0x66)}.items():
        png(f'Button/{name}{suffix}.png', 32, 30, render(32, 30, cov, color))

# Base-image sources: a camera, a stack of pictures, a monitor.
camera = lambda x, y: max(stroke(poly([(3, 8), (21, 8), (21, 20), (3, 20)]), 2)(x, y), ring(12, 14, 3.5, 2)(x, y),
                          stroke([(8, 8, 10, 5), (10, 5, 14, 5), (14, 5, 16, 8)], 2)(x, y))
stack = lambda x, y: max(stroke(poly([(3, 9), (17, 9), (17, 21), (3, 21)]), 2)(x, y),
                         stroke([(7, 5, 21, 5), (21, 5, 21, 17)], 2)(x, y))
monitor = lambda x, y: max(stroke(poly([(3, 4), (21, 4), (21, 16), (3, 16)]), 2)(x, y),
                           stroke([(12, 16, 12, 20), (7, 21, 17, 21)], 2)(x, y))
for name, cov in {'btn_current_image': camera, 'btn_history_image': stack, 'btn_pc_image': monitor}.items():
    png(f'ParameterWidget/{name}.png', 24, 24, render(24, 24, cov, (0xE0, 0xE6, 0xF2)))
    png(f'ParameterWidget/{name}_dis.png', 24, 24, render(24, 24, cov, (0x55, 0x5A, 0x66)))
# Range buttons: minus, plus, and a bin.
minus_b = stroke([(8, 15, 22, 15)], 2.4)
plus_b = stroke([(8, 15, 22, 15), (15, 8, 15, 22)], 2.4)
bin_b = lambda x, y: max(stroke(poly([(9, 10), (21, 10), (20, 24), (10, 24)]), 2)(x, y),
                         stroke([(7, 8, 23, 8), (12, 5, 18, 5)], 2)(x, y))
for path, cov in {'Button/Shibie_minus': minus_b, 'Button/Shibie_add': plus_b,
                  'ParameterWidget/tool_delete': bin_b}.items():
    for suffix, color in {'': (0xBB, 0xC6, 0xE6), '_sel': (0xF7, 0x64, 0x00), '_dis': (0x55, 0x5A, 0x66)}.items():
        png(f'{path}{suffix}.png', 30, 30, render(30, 30, cov, color))
# The fixture tip: a part in the picture, its moved copy and the correction arrow.
part = lambda ox, oy: stroke(poly([(ox, oy), (ox + 60, oy), (ox + 60, oy + 40), (ox, oy + 40)]), 2)
tip = lambda x, y: max(part(40, 50)(x, y) * 0.5, part(140, 80)(x, y),
                       stroke([(105, 70, 135, 95), (135, 95, 124, 94), (135, 95, 132, 84)], 2)(x, y))
frame = stroke(poly([(2, 2), (257, 2), (257, 157), (2, 157)]), 2)
for suffix in ('', '_en'):
    png(f'ParameterWidget/baseimage_fixture_tip{suffix}.png', 260, 160,
        render(260, 160, lambda x, y: max(tip(x, y), frame(x, y) * 0.6), (0xBB, 0xC6, 0xE6)))

# Code pictures: square codes 40 pixels wide, bar codes 80; and the check mark.
os.makedirs('Code', exist_ok=True)
def bars(x, y):
    return 1 if 6 <= y <= 34 and int(x) % 7 in (0, 1, 3) and 4 <= x <= 76 else 0
def squares(x, y):
    if not (4 <= x < 36 and 4 <= y < 36):
        return 0
    cx, cy = int((x - 4) // 4), int((y - 4) // 4)
    finder = (cx < 3 and cy < 3) or (cx > 4 and cy < 3) or (cx < 3 and cy > 4)
    return 1 if finder or (cx * 7 + cy * 3) % 5 < 2 else 0
for name in ('QRCode', 'DataMatrix'):
    png(f'Code/{name}.png', 40, 40, render(40, 40, squares, (0xE0, 0xE6, 0xF2)))
for name in ('Code128', 'Code39', 'EAN13'):
    png(f'Code/{name}.png', 80, 40, render(80, 40, bars, (0xE0, 0xE6, 0xF2)))
check = stroke([(3, 8, 7, 12), (7, 12, 13, 3)], 2.4)
png('Code/Code_Select.png', 16, 16, render(16, 16, check, (0xF7, 0x64, 0x00)))

# The ring light: six positions (three up, three down) around the aiming
# light's strip, and the centre position; each normal, lit and highlighted.
# The client puts the places' pictures at fixed offsets (left 0, 37 and 85;
# top 0 for the upper row, 67 for the lower one, 49 for the aiming light), so
# each picture places its lamp where the row comes out even: lamp centres at
# x 18, 60 and 102, y 35 (up), 56 (aiming light) and 75 (down).
os.makedirs('Light', exist_ok=True)
fill = lambda x0, y0, x1, y1: (lambda x, y: 1 if x0 <= x <= x1 and y0 <= y <= y1 else 0)
png('Light/LightBack.png', 120, 84, render(120, 84, fill(0, 0, 120, 84), (0x2A, 0x2E, 0x38)))
LW, LH = 35, {'Up': 42, 'Down': 16}
lamp_y = {'Up': 35, 'Down': 8}
lamp_x = {'Left': 18, '': 23, 'Right': 17}
for row in ('Up', 'Down'):
    for side in ('Left', '', 'Right'):
        name = row + side
        cx, cy = lamp_x[side], lamp_y[row]
        lamp = fill(cx - 12, cy - 5, cx + 12, cy + 5)
        frame = stroke(poly([(cx - 15, cy - 7.5), (cx + 15, cy - 7.5), (cx + 15, cy + 7.5), (cx - 15, cy + 7.5)]), 2)
        png(f'Light/{name}_normal.png', LW, LH[row], render(LW, LH[row], lamp, (0x55, 0x5A, 0x66)))
        png(f'Light/{name}_sel.png', LW, LH[row], render(LW, LH[row], lamp, (0xF7, 0xC4, 0x00)))
        png(f'Light/{name}_bg.png', LW, LH[row], render(LW, LH[row], frame, (0xF7, 0x64, 0x00)))
lamp = fill(3, 3, 29, 13)
frame16 = stroke(poly([(1, 1), (31, 1), (31, 15), (1, 15)]), 2)
png('Light/Centre_normal.png', 32, 16, render(32, 16, lamp, (0x55, 0x5A, 0x66)))
png('Light/Centre_sel.png', 32, 16, render(32, 16, lamp, (0xF7, 0xC4, 0x00)))
png('Light/Centre_bg.png', 32, 16, render(32, 16, frame16, (0xF7, 0x64, 0x00)))
aim = lambda x, y: max(stroke([(10, 7, 110, 7)], 2)(x, y), ring(60, 7, 5, 2)(x, y))
png('Light/sight_normal.png', 120, 14, render(120, 14, aim, (0x55, 0x5A, 0x66)))
png('Light/sight_sel.png', 120, 14, render(120, 14, aim, (0xE0, 0x30, 0x30)))

# Series VK210E and VK210EM: the ring is one light, drawn whole; the centre
# place stands for it. VK210EM's ring sits lower and smaller, under the aiming
# light's strip, which the client puts at the picture's top left.
disc = lambda cx, cy, r: (lambda x, y: 1 if math.hypot(x - cx, y - cy) <= r else 0)

def ring_light(series, cy, spread, lamp, hub, halo):
    lamps = [disc(60 + spread * math.cos(i * math.pi / 4), cy + spread * math.sin(i * math.pi / 4), lamp)
             for i in range(8)]
    ring_lamps = lambda x, y: max([l(x, y) for l in lamps] + [ring(60, cy, hub, 2)(x, y)])
    png('Light/%s_LightBack.png' % series, 120, 84, render(120, 84, fill(0, 0, 120, 84), (0x2A, 0x2E, 0x38)))
    png('Light/%s_Centre_normal.png' % series, 120, 84, render(120, 84, ring_lamps, (0x55, 0x5A, 0x66)))
    png('Light/%s_Centre_sel.png' % series, 120, 84, render(120, 84, ring_lamps, (0xF7, 0xC4, 0x00)))
    png('Light/%s_Centre_bg.png' % series, 120, 84, render(120, 84, ring(60, cy, halo, 2), (0xF7, 0x64, 0x00)))

ring_light('210E', 42, 30, 6, 12, 40)
ring_light('210EM', 50, 24, 5, 10, 33)
png('Light/210EM_sight_normal.png', 120, 14, render(120, 14, aim, (0x55, 0x5A, 0x66)))
png('Light/210EM_sight_sel.png', 120, 14, render(120, 14, aim, (0xE0, 0x30, 0x30)))

# The judgement editors' light dialog: its add and delete buttons, and the
# "Edit" button's pencil.
plus32 = lambda x, y: max(ring(16, 16, 11, 2)(x, y), stroke([(10, 16, 22, 16), (16, 10, 16, 22)], 2.2)(x, y))
bin32 = lambda x, y: max(stroke(poly([(10, 11), (22, 11), (21, 26), (11, 26)]), 2)(x, y),
                         stroke([(8, 9, 24, 9), (13, 6, 19, 6), (14, 14, 14, 23), (18, 14, 18, 23)], 2)(x, y))
pencil = stroke([(5, 19, 16, 8), (16, 8, 19, 11), (19, 11, 8, 22), (8, 22, 4, 23), (4, 23, 5, 19), (14, 10, 17, 13)], 1.8)
dark = {'normal': (0x46, 0x4B, 0x57), 'click': (0xF7, 0x64, 0x00), 'disable': (0xBA, 0xBA, 0xBA)}
for suffix, color in dark.items():
    png(f'TqSmartCamClient/icon_add_black_{suffix}.png', 32, 32, render(32, 32, plus32, color))
    # "diasbale" is the name the dialog asks for.
    png('TqSmartCamClient/icon_delete_black_%s.png' % ('diasbale' if suffix == 'disable' else suffix), 32, 32,
        render(32, 32, bin32, color))
for suffix, color in {'normal': (0xFF, 0xFF, 0xFF), 'click': (0xF7, 0x69, 0x00), 'disable': (0xBA, 0xBA, 0xBA)}.items():
    png(f'TqSmartCamClient/icon_popup_edit_black_{suffix}.png', 24, 24, render(24, 24, pencil, color))

# Filter rules: the dialog's add button, its empty list (a sheet with lines)
# and a rule's delete cross.
os.makedirs('ParameterWidget/RegularExpressTool', exist_ok=True)
add_r = stroke([(3, 7, 11, 7), (7, 3, 7, 11)], 2)
for suffix, color in {'normal': (0x66, 0x66, 0x66), 'click': (0xFF, 0xFF, 0xFF), 'disable': (0xBB, 0xBB, 0xBB)}.items():
    png(f'ParameterWidget/RegularExpressTool/add_{suffix}.png', 14, 14, render(14, 14, add_r, color))
sheet = lambda x, y: max(stroke(poly([(20, 10), (60, 10), (68, 18), (68, 76), (20, 76)]), 2)(x, y),
                         stroke([(30, 30, 58, 30), (30, 42, 58, 42), (30, 54, 48, 54)], 2)(x, y))
png('ParameterWidget/RegularExpressTool/empty_rule.png', 88, 86, render(88, 86, sheet, (0xBB, 0xBB, 0xBB)))
cross = stroke([(9, 9, 19, 19), (19, 9, 9, 19)], 2)
for suffix, color in {'': (0x99, 0x99, 0x99), '_sel': (0xF7, 0x69, 0x00), '_dis': (0xCC, 0xCC, 0xCC)}.items():
    png(f'ParameterWidget/RegularExpressTool/clear{suffix}.png', 28, 28, render(28, 28, cross, color))

# Anomaly-detection training: the editor's icon buttons (normal and highlighted),
# the two set cards' caption bands, the warning icon and the model card's picture.
os.makedirs('ParameterWidget/AbnormalDetect', exist_ok=True)
arrow_in = stroke([(12, 3, 12, 14), (12, 14, 8, 10), (12, 14, 16, 10), (4, 16, 4, 20), (4, 20, 20, 20), (20, 20, 20, 16)], 2)
arrow_out = stroke([(12, 14, 12, 3), (12, 3, 8, 7), (12, 3, 16, 7), (4, 16, 4, 20), (4, 20, 20, 20), (20, 20, 20, 16)], 2)
cam24 = lambda x, y: max(stroke(poly([(3, 8), (21, 8), (21, 20), (3, 20)]), 2)(x, y), ring(12, 14, 3.5, 2)(x, y))
cam_in = lambda x, y: max(stroke(poly([(2, 9), (15, 9), (15, 20), (2, 20)]), 2)(x, y), ring(8.5, 14.5, 2.5, 1.6)(x, y),
                          stroke([(17, 14, 22, 14), (17, 14, 19.5, 11.5), (17, 14, 19.5, 16.5)], 1.8)(x, y))
pc24 = lambda x, y: max(stroke(poly([(3, 4), (21, 4), (21, 16), (3, 16)]), 2)(x, y),
                        stroke([(12, 16, 12, 20), (7, 21, 17, 21)], 2)(x, y))
bin24 = lambda x, y: max(stroke(poly([(7, 8), (17, 8), (16, 21), (8, 21)]), 2)(x, y),
                         stroke([(5, 6, 19, 6), (10, 3, 14, 3)], 2)(x, y))
for name, cov in {'model_import': arrow_in, 'model_export': arrow_out, 'cur_camera': cam24,
                  'camera_import': cam_in, 'pc_import': pc24, 'delete': bin24}.items():
    png(f'ParameterWidget/AbnormalDetect/{name}.png', 24, 24, render(24, 24, cov, (0xBB, 0xC6, 0xE6)))
    png(f'ParameterWidget/AbnormalDetect/{name}_sel.png', 24, 24, render(24, 24, cov, (0xF7, 0x64, 0x00)))
band = fill(0, 0, 70, 22)
png('ParameterWidget/AbnormalDetect/card_ok.png', 70, 22, [[(0x2C, 0xC6, 0x37, int(p[3] * 0.8)) for p in row]
                                                          for row in render(70, 22, band, (0, 0, 0))])
png('ParameterWidget/AbnormalDetect/card_ng.png', 70, 22, [[(0xDD, 0x27, 0x3D, int(p[3] * 0.8)) for p in row]
                                                          for row in render(70, 22, band, (0, 0, 0))])
warn = lambda x, y: max(stroke(poly([(8, 1.5), (14.5, 14), (1.5, 14)]), 1.6)(x, y), stroke([(8, 6, 8, 10)], 1.6)(x, y),
                        1 if math.hypot(x - 8, y - 12) <= 0.9 else 0)
png('ParameterWidget/AbnormalDetect/ic_warning_normal.png', 16, 16, render(16, 16, warn, (0xFF, 0x30, 0x30)))
net = lambda x, y: max([ring(cx, cy, 4, 1.5)(x, y) for cx, cy in ((12, 10), (12, 30), (40, 20))] +
                       [stroke([(16, 10, 36, 20), (16, 30, 36, 20)], 1.2)(x, y)])
png('ParameterWidget/AbnormalDetect/picture_moban.png', 52, 40, render(52, 40, net, (0x8A, 0x93, 0xA6)))

# Colour-template training: the template row's buttons, the training dialog's
# tool bar, tag and thumbnail buttons, and the rectangle cursors (the image
# view's zoom, fit and delete buttons are the client's rendered icons).
os.makedirs('ParameterWidget/ColorRecognitionEditDlg', exist_ok=True)
os.makedirs('Cursor', exist_ok=True)
pen24 = stroke([(5, 19, 16, 8), (16, 8, 19, 11), (19, 11, 8, 22), (8, 22, 4, 23), (4, 23, 5, 19)], 1.8)
bin24 = lambda x, y: max(stroke(poly([(7, 8), (17, 8), (16, 20), (8, 20)]), 1.8)(x, y),
                         stroke([(5, 6, 19, 6), (10, 4, 14, 4)], 1.8)(x, y))
row_icons = {'btn_edit': pen24, 'btn_import': arrow_in, 'btn_export': arrow_out, 'btn_delete': bin24}
scale = lambda cov, f: (lambda x, y: cov(x / f, y / f))
for name, cov in row_icons.items():
    for suffix, color in {'': (0xBB, 0xC6, 0xE6), '_sel': (0xF7, 0x64, 0x00)}.items():
        png(f'ParameterWidget/{name}{suffix}.png', 32, 32, render(32, 32, scale(cov, 32 / 24), color))
picture24 = lambda x, y: max(stroke(poly([(3, 5), (21, 5), (21, 19), (3, 19)]), 1.8)(x, y),
                             stroke([(5, 17, 10, 11), (10, 11, 14, 15), (14, 15, 17, 12), (17, 12, 20, 16)], 1.6)(x, y))
add_picture = lambda x, y: max(picture24(x, y), stroke([(17, 2, 23, 2), (20, -1, 20, 5)], 1.8)(x, y))
turned_box = stroke(poly([(6, 9), (18, 4), (21, 13), (9, 19)]), 1.8)
tag24 = lambda x, y: max(stroke(poly([(3, 11), (11, 3), (21, 3), (21, 13), (13, 21)]), 1.8)(x, y),
                         ring(16, 8, 1.8, 1.5)(x, y))
tool_icons = {'btn_img_add': add_picture, 'btn_juxing': turned_box, 'btn_delete': bin24, 'btn_biaoqian': tag24,
              'btn_edit': pen24}
states = {'': (0x46, 0x4B, 0x57), '_sel': (0xF7, 0x64, 0x00), '_dis': (0xBA, 0xBA, 0xBA)}
for name, cov in tool_icons.items():
    for suffix, color in states.items():
        png(f'ParameterWidget/ColorRecognitionEditDlg/{name}{suffix}.png', 24, 24, render(24, 24, cov, color))
for suffix, color in states.items():
    png(f'ParameterWidget/ColorRecognitionEditDlg/btn_tag_add{suffix}.png', 32, 32, render(32, 32, plus32, color))
close = lambda x, y: max(disc(12, 12, 9)(x, y) * 0.6, stroke([(8, 8, 16, 16), (16, 8, 8, 16)], 2)(x, y))
png('ParameterWidget/ColorRecognitionEditDlg/btn_close_normal.png', 24, 24, render(24, 24, close, (0x80, 0x80, 0x80)))
png('ParameterWidget/ColorRecognitionEditDlg/btn_close_hover.png', 24, 24, render(24, 24, close, (0xF7, 0x64, 0x00)))
left40 = lambda x, y: max(disc(20, 20, 18)(x, y) * 0.5, stroke([(24, 11, 15, 20), (15, 20, 24, 29)], 3)(x, y))
right40 = lambda x, y: left40(40 - x, y)
for name, cov in {'btn_left': left40, 'btn_right': right40}.items():
    png(f'ParameterWidget/ColorRecognitionEditDlg/{name}.png', 40, 40, render(40, 40, cov, (0xFF, 0xFF, 0xFF)))
    png(f'ParameterWidget/ColorRecognitionEditDlg/{name}_sel.png', 40, 40, render(40, 40, cov, (0xF7, 0x64, 0x00)))
cursors = {'rotateRect': lambda x, y: max(ring(12, 12, 7, 2)(x, y), stroke([(19, 8, 19, 13), (19, 13, 15, 12)], 2)(x, y)),
           'moveRect': stroke([(12, 3, 12, 21), (3, 12, 21, 12), (12, 3, 9, 6), (12, 3, 15, 6), (12, 21, 9, 18),
                               (12, 21, 15, 18), (3, 12, 6, 9), (3, 12, 6, 15), (21, 12, 18, 9), (21, 12, 18, 15)], 1.8),
           'dragRectCorner': stroke([(4, 4, 20, 20), (4, 4, 10, 4), (4, 4, 4, 10), (20, 20, 14, 20), (20, 20, 20, 14)], 1.8)}
for name, cov in cursors.items():
    png(f'Cursor/{name}.png', 24, 24, render(24, 24, cov, (0x20, 0x20, 0x20)))
