#!/usr/bin/env python3
"""Writes the English language table, assets/QVProjectText/GameText_EN.txt.

The texts are ours. Hand-written texts for the ids the interface asks for by number come first;
then names made from the tables in the sources: every catalogue item (its name id is the item
id), every battle skill (names 5000 + id, descriptions 6000 + id), every rune effect
description, the rarities and the talents. Run it again after adding items or skills; a test
checks that every id the code asks for is in the table.
"""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets/QVProjectText/GameText_EN.txt"

FIXED = {
    10000: "Coins",
    10001: "Gems",
    10010: "Energy",
    1500: "Miss",
    1501: "Block",
    2011: "Headshot!",
    2105: "Stage",
    7026: " days",
    99999: "Blueprint",
    210007: "Door key",
    210008: "Boss door key",
    210010: "You found ",
    210020: "Reward collected",
    10000101: "Clear every stage of the area",
    500001: "Giant Golem",
    500103: "Orc Warlord",
    500105: "Skeleton King",
    500111: "Fire Dragon",
    2401401: "Shadow Knight",
    88810050: "Collect pieces to unlock a new hero.",
    88810101: "Collect pieces to unlock a new pet.",
}

RARITIES = ["No rank", "Worn", "Uncommon", "Rare", "Superior", "Legendary", "Heroic", "Heroic I", "Heroic II",
            "Heroic III"]


def words(name):
    """MeleeDamage_Percent -> Melee damage percent."""
    name = name.replace("_", " ")
    name = re.sub(r"(?<=[a-z0-9])(?=[A-Z])", " ", name)
    name = re.sub(r"\s+", " ", name).strip()
    return name[:1].upper() + name[1:].lower() if name else name


def enum_members(path, enum):
    text = (ROOT / path).read_text()
    body = re.search(r"enum class " + enum + r"\b[^{]*\{(.*?)\};", text, re.S).group(1)
    members = {}
    value = -1
    for m in re.finditer(r"^\s*(\w+)\s*(?:=\s*(-?\d+))?\s*,?", body, re.M):
        value = int(m.group(2)) if m.group(2) else value + 1
        members[m.group(1)] = value
    return members


def main():
    texts = dict(FIXED)

    for rarity, name in enumerate(RARITIES):
        texts.setdefault(820000 + rarity, name)

    catalogue = (ROOT / "src/data/content/CatalogueRows.h").read_text()
    row = r"^\s*\{(\d+), (ItemType|RarityType)::(\w+)(?:, (?:WeaponType|EquipmentType)::(\w+))?"
    for m in re.finditer(row, catalogue, re.M):
        item_id = int(m.group(1))
        kind = m.group(3) if m.group(2) == "ItemType" else (m.group(4) or "TreasureBox")
        texts.setdefault(item_id, f"{words(kind)} {item_id}")
        texts.setdefault(88800000 + item_id, f"A {words(kind).lower()} for your hero.")

    for name, value in enum_members("src/data/types/MainSkillType.h", "MainSkillType").items():
        if value <= 0:
            continue
        texts.setdefault(5000 + value, words(name))
        texts.setdefault(6000 + value, f"{words(name)}: takes effect for the rest of the run.")

    runes = (ROOT / "src/data/rules/RuneHelperRows.h").read_text()
    for m in re.finditer(r"\{SubRuneType::(\w+), (\d+), (true|false)", runes):
        percent = m.group(3) == "true"
        name = words(m.group(1).replace("_Percent", ""))
        texts.setdefault(int(m.group(2)), f"{name} +<VALUE>{'%' if percent else ''}")

    for m in re.finditer(r"\{\d+, (\d+), RuneAffectType::\w+, [\w:]+\},\s*// (\w+)", runes):
        texts.setdefault(int(m.group(1)), f"{words(m.group(2))} +<VALUE>%")

    for name, value in enum_members("src/data/rules/QV_PassiveType.h", "QV_PassiveType").items():
        texts.setdefault(911000 + value, words(name))
        texts.setdefault(912000 + value, f"{words(name)} +<VALUE>")

    lines = [f"{i}`{t}" for i, t in sorted(texts.items())]
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"{OUT.relative_to(ROOT)}: {len(lines)} texts")


if __name__ == "__main__":
    main()
