#!/usr/bin/env python3
"""Write content/story.md, the story bible, from the world data.

    biblegen.py [--check] [ROOT]

The prose (the story, each place's role and how it is reached) lives here;
the people slot tables, treasure lists and dialogue roles are taken from
content/world/ and the comment lines of content/dialogue/, and the story
flags from src/world/story_flags.h, so the bible always matches what the
game is built from. --check only compares and fails when the bible is stale.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import worldgen  # noqa: E402

STORY = """# TAMBERLO — story bible

## The story

The hero grew up in クエール村, a quiet village on an island in the north-west.
Under a hut at the edge of the village lies the hideout (アジト), kept by the
sharp, charming ルイーダ: a home for the companions the hero wins on his
journey. Eight heroines live in this world, each strong and proud; each one
tests the hero in a fight, and once beaten she joins him and waits at the
hideout, where ルイーダ (later her sister アリス) lets him pick one companion.

Far in the north-east, the sorceress ピサコ has taken the king of
サントハイム and put a false king (偽の王) on his throne; from her castle
under Lake Oman her power seeps into the land.

1. **マリサ** the warrior waits in 南の洞窟 on the home island. Beaten, she
   joins; the shrine 祠１ blesses the pair. The undersea tunnel 祠１→祠２
   leads to the land of オルドの街.
2. **カンダタの塔**: the bandit カンダタ's henchman guards the tower; its base
   hides 盗賊の鍵. The tunnel 祠３→祠４ to the big southern land is shut by a
   wooden door that only 盗賊の鍵 opens (so are the storehouses of クエール村 and
   オルドの街, and the east storehouse of ルドマン城).
3. **ミネア** the fortune teller in サビ村 lost her 水晶玉 on the southern beach
   (a hidden spot). With the ball found she tests the hero and joins.
4. **マーニャ**, ミネア's runaway sister, dances in the theatre of
   ハラハラの街 (2F). With ミネア along, マーニャ is challenged and joins. The
   shrine pair 祠５/祠６ blesses both sisters and leads east.
5. **ルドマン** the rich man rules the east. He invites the heroines to a dinner;
   saying yes is a trap: ルイーダ sells the heroines and the hero to him, and
   the hero wakes in the prison 「ルドマン城Ｂ１」. ルイーダ leaves him there; her
   sister **アリス** frees him by a hidden way and takes over the hideout.
   The hero storms ルドマン城, beats ルドマン and brings the heroines home; then
   he confronts ルイーダ in ルドマンの街, beats her, and she joins, ashamed.
   ルドマン's guards no longer block the tunnel 祠８→祠７ (their blessing shrine).
6. **トミナの街**: the harbour captain's ship is held by the bandit chief
   カンダタ. Beating him in the cave's fifth floor earns the ship.
7. By ship: **ビアンカ**, a wife who left her gambling husband in サハラの街,
   lives in オアシスの村. After a night at the oasis inn the gossip in サハラ
   tells where she is; she asks whether her husband sent the hero: "no" starts
   her test. Later, with the airship, she settles with her husband at his door
   (a scene on the spot), he lets her go, and she is free to marry.
8. **魔法の鍵の塔**: アイスゴーレム stands in the one way into the chamber of
   魔法の鍵 on the tower's fourth floor. The blue doors it opens: the front
   door of 賢者の塔, ルドマン's vault in ルドマンの街, the west treasury of
   ルドマン城 (ラーの鏡) and the treasury of 飛空石 in サントハイム城２Ｆ.
9. **ルル** the sage tests the hero in 賢者の塔; her apprentice steps into the
   only gap to her hall when the hero comes alone. Her shrine is 祠１１.
10. **アリーナ**, princess of サントハイム, trains in disguise in the town. She
    joins after her test; with her along the false king is unmasked on the
    castle's second floor. 飛空石 lies in the treasury there.
11. **シド兄弟の家**: the brothers build the airship from 飛空石; its test flight
    with アリーナ earns it.
12. By airship: 最後の鍵の洞窟 (the old guardian バハムート stands before the
    chamber of 最後の鍵) gives 最後の鍵; オマン湖の祠's keepers tell of the cave
    that opened when the false king fell. 最後の鍵 opens the iron door before
    the stairs of its sixth floor, and the royal vault of サントハイム城.
13. **ピサコ** waits in the seventh floor of オマン湖の洞窟. Agreeing to be hers
    (unmarried) ends the game in her arms; refusing means two battles, after
    which she is freed of her darkness and joins. At オマン湖の祠 she is
    cleansed; the king returns, and accepting his feast at サントハイム城２Ｆ
    ends the story. 悪魔将軍 sleeps in ケツの穴 for the strongest.

The 教会 marries the hero to his companion (ビアンカ only once her husband has
let her go). Nights at an inn with a heroine, the shrines and the hideout rooms
play her scenes; all of it stays romantic and light, never explicit.

## World

The world map is 128 × 128 cells and wraps at all four edges
(`content/maps/0000.txt`). The home island lies in the north-west, with
クエール村 in its meadows, a ridge down its middle and 南の洞窟 in the hills to the
south; the land of オルドの街 below it has the bandits' tower in a marsh north
of the town and a range along its east. The great southern land wraps round
the gulf of サビ村: a long range runs down its west (シド兄弟の家 at its foot),
ハラハラの街 lies by the south-west coast and a warm beach (where ミネア lost her
ball) along the south. ルドマン's wooded land is to the south-east, トミナ's
forested land north of it. By ship: the desert with サハラの街 on its east
coast and the palm oasis in its north-west, the snow country with the green
harbour valley of アペの村 in the far north, the sage's land with its bay, and
the kingdom of サントハイム. The Lake Oman plateau (north-east) and the isle of
最後の鍵 (straddling the northern seam) are ringed by mountains, cliffs and
reefs: only the airship gets in. Roads join the places, with bridges over the
rivers.

Region numbers grow along the story: 1 the home island, 2 the land of オルドの街,
3 the southern land (4 its wild eastern cape), 8 ルドマン's land, 5 the land of
トミナ, 6 the lands reached by ship, 7 the two airship lands, 9 a tiny slime
islet, 0 the sea. Validation (`tools/mapc/validate.py`) checks that on foot,
through the undersea tunnels, only the home island and オルド's land can be
reached before 盗賊の鍵 and the rest of the foot lands after it, that the ship
from トミナ reaches the ship-stage places but not the airship-only ones, that
every place has an airship landing nearby, that each key is found with the
keys before it, that every locked door keeps something out until its key, and
that the story's people can be talked to holding the keys of their time.
"""

ROLES = {
    'フィールド': 'The world map.',
    'クエール村': 'Home village: inn (5 G), shops 0 and 1, church; a hut leads down to the hideout.',
    'アジト': 'The hideout: keeper, heroines\' rooms (bars lifted by the story rules), way up to the village.',
    '南の洞窟': 'マリサ\'s cave on the home island, one big floor; reached on foot.',
    '祠１': 'Blessing shrine of マリサ; north end of the first undersea tunnel.',
    '祠２': 'South end of the first tunnel, on the land of オルドの街.',
    'オルドの街': 'Town of the second land; reached on foot through 祠１→祠２.',
    'カンダタの塔３Ｆ': 'Top floor: the henchman.', 'カンダタの塔２Ｆ': 'Middle floor.',
    'カンダタの塔': 'Tower base (盗賊の鍵 among its chests); reached on foot.',
    '祠３': 'North end of the second tunnel.', '祠４': 'South end, on the southern land.',
    'ハラハラの街２Ｆ': 'The theatre upstairs: マーニャ and her audience.',
    'ハラハラの街': 'Theatre town on the southern land; inn 15 G, shops 4 and 5, church.',
    'サビ村': 'ミネア\'s village: inn, shop 6.',
    '祠５': 'Star shrine (ミネア\'s blessing, north hall), tunnel to the east.',
    '祠６': 'Moon spring hall (マーニャ\'s blessing, south hall), on ルドマン\'s land.',
    'ルドマンの街': 'Rich town: inn, shops 7-10, church; ルイーダ appears here after the escape.',
    'ルドマン城': 'ルドマン\'s castle in its moat: the dining hall of the dinner, the west treasury (ラーの鏡, magic key), the east storehouse (thieves\' key).',
    'ルドマン城Ｂ１': 'The prison; reached only by the story after the dinner.',
    '祠７': 'North end of the third tunnel, on トミナ\'s land.',
    '祠８': 'South end (ルイーダ\'s blessing); ルドマン\'s guards block the tunnel until he falls.',
    'トミナの街': 'Harbour town with the sea to the north: inn, shops 11 and 12, church, the captain.',
    'カンダタの洞窟': 'Bandits\' cave, five floors; reached on foot from トミナ.',
    'サハラの街': 'Desert town across the sea (ship): ビアンカ\'s husband.',
    'オアシスの村': 'Oasis village (ship): the 1000 G inn, shops 15 and 16, ビアンカ.',
    'オマン湖の祠': 'Lake shrine on the plateau (airship).',
    '魔法の鍵の塔': 'Tower in the snow country (ship); アイスゴーレム on 4F guards 魔法の鍵.',
    'アペの村': 'Snow village (ship): inn, shops 17 and 18, church.',
    '教会': 'The wedding church (ship).',
    '祠９': 'Spring shrine (ビアンカ\'s blessing), north end of a tunnel.',
    '祠１０': 'South end, on the sage\'s land.',
    '賢者の塔': 'ルル\'s tower (ship), opened by the magic key; her apprentice minds the gap to her hall.',
    '祠１１': 'Library shrine (ルル\'s blessing).', '祠１２': 'South end, on サントハイム\'s land.',
    'サントハイムの街': 'Royal town: inn, shops 19 and 20, church, アリーナ in disguise.',
    'サントハイム城２Ｆ': 'The king\'s floor: the false king, later the true king; 飛空石.',
    'サントハイム城': 'The royal castle (ship).',
    'シド兄弟の家': 'The airship builders, on the southern land.',
    '最後の鍵の洞窟': 'Cave on the mountain-ringed isle (airship); バハムート on B5F.',
    'オマン湖の洞窟': 'Opens after the false king falls (airship); ピサコ on B7F.',
    'ケツの穴': 'Opens after ピサコ joins (airship); 悪魔将軍 on B3F.',
}
FACING = ['left', 'right', 'up', 'down']
SERVICE = {0: 'talk', 1: 'inn', 2: 'shop', 3: 'church', 4: 'hideout', 5: 'wedding', 10: 'question'}


def role(name):
    if name in ROLES:
        return ROLES[name]
    for k, v in ROLES.items():
        if name.startswith(k):
            return 'A lower or upper floor of ' + k + '.'
    return 'Shrine basement (shared map 0031).' if 'Ｂ1' in name else ''


def dialogue_roles(root, n):
    path = os.path.join(root, 'content', 'dialogue', f'{n:02d}.txt')
    out = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('# ') and line[2:3].isdigit():
                out.append(line[2:].strip())
    return out


def story_flags(root):
    """The flag table of src/world/story_flags.h: (number, name, meaning)."""
    path = os.path.join(root, 'src', 'world', 'story_flags.h')
    flags, stages = [], []
    with open(path, encoding='utf-8') as f:
        for line in f:
            m = re.match(r'\s*(k\w+) = (\d+),\s*// (.*)', line)
            if not m:
                continue
            (flags if m.group(1).startswith('kFlag') else stages).append((int(m.group(2)), m.group(1), m.group(3)))
    return flags, stages


def flag_table(root):
    flags, stages = story_flags(root)
    out = ['\n## Story flags\n\n'
           'The flags of `eventFlags`, as `src/world/story_flags.h` names them (0 at a new game; '
           'set means 1 unless stages are listed).\n\n'
           '| flag | name | meaning |\n|---|---|---|\n']
    for n, name, meaning in flags:
        out.append(f'| {n} | `{name}` | {meaning} |\n')
    out.append('\nStages of the flags that count up:\n\n| value | name | meaning |\n|---|---|---|\n')
    for n, name, meaning in stages:
        out.append(f'| {n} | `{name}` | {meaning} |\n')
    return ''.join(out)


def main(argv):
    check = '--check' in argv
    argv = [a for a in argv if a != '--check']
    root = argv[0] if argv else os.path.normpath(os.path.join(HERE, '..', '..'))
    rows = worldgen.read_map_table(root)
    tables = worldgen.read_treasure_tables(root)
    sets = worldgen.read_people_sets(root)
    out = [STORY, flag_table(root), '\n## Places, row by row\n']
    for r in rows:
        out.append(f'\n### {r["row"]} 「{r["name"]}」 — {r["file"]}\n')
        out.append(role(r['name']) + '\n')
        if (r['worldX'], r['worldY']) != (0, 0):
            cx = (r['worldX'] // 8 - 10) % 128
            cy = (r['worldY'] // 8 - 8) % 128
            out.append(f'\nWorld cell ({cx}, {cy}); entry scroll ({r["entryX"]}, {r["entryY"]}).\n')
        k = r['peopleSet']
        if k >= 1 and sets[k]:
            out.append(f'\nPeople set {k} (dialogue block {k - 1}):\n\n'
                       '| slot | who | cell | facing | picture | dialogue | service | shop | price | shown |\n'
                       '|---|---|---|---|---|---|---|---|---|---|\n')
            for i, p in enumerate(sets[k]):
                out.append(f'| {i} | {p["note"]} | ({p["col"]}, {p["row"]}) | {FACING[p["facing"]]} | '
                           f'{p["sprite"]} | {p["dialogue"]} | {SERVICE[p["service"]]} | '
                           f'{p["shop"]} | {p["price"]} | {"yes" if p["visible"] else "no"} |\n')
        t = r['treasureTable']
        if t >= 1 and tables.get(t):
            items = ['(taken)' if not s['available'] else (f'{s["gold"]} G' if s['gold'] else s['item'])
                     for s in tables[t]]
            out.append(f'\nTreasure table {t}: ' + '; '.join(items) + '\n')
    out.append('\n## Dialogue blocks\n')
    for n in range(34):
        out.append(f'\n### Block {n}\n\n')
        for line in dialogue_roles(root, n):
            out.append(f'- {line}\n')
    path = os.path.join(root, 'content', 'story.md')
    text = ''.join(out)
    if check:
        with open(path, encoding='utf-8') as f:
            if f.read() != text:
                print('content/story.md is stale: run tools/textgen/biblegen.py')
                return 1
        return 0
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
