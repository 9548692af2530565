"""The album: every tile picture, its id, section (album type) and emoji source.

Section 1 is the base set owned from the first start (ids 1..32, and 101 with them).
Collectable sections start at 101, 201, ...; the first picture won from the gift box is 102.
"""

SECTIONS = [
    (1, "Friends", [
        ("dog_face", "\U0001F436"), ("cat_face", "\U0001F431"), ("mouse_face", "\U0001F42D"),
        ("hamster", "\U0001F439"), ("rabbit_face", "\U0001F430"), ("fox", "\U0001F98A"),
        ("bear", "\U0001F43B"), ("panda", "\U0001F43C"), ("koala", "\U0001F428"),
        ("tiger_face", "\U0001F42F"), ("lion", "\U0001F981"), ("cow_face", "\U0001F42E"),
        ("pig_face", "\U0001F437"), ("frog", "\U0001F438"), ("monkey_face", "\U0001F435"),
        ("chicken", "\U0001F414"), ("penguin", "\U0001F427"), ("baby_chick", "\U0001F424"),
        ("owl", "\U0001F989"), ("unicorn", "\U0001F984"), ("horse_face", "\U0001F434"),
        ("wolf", "\U0001F43A"), ("raccoon", "\U0001F99D"), ("polar_bear", "\U0001F43B\u200D\u2744\uFE0F"),
        ("hedgehog", "\U0001F994"), ("elephant", "\U0001F418"), ("giraffe", "\U0001F992"),
        ("zebra", "\U0001F993"), ("bee", "\U0001F41D"), ("butterfly", "\U0001F98B"),
        ("lady_beetle", "\U0001F41E"), ("turtle", "\U0001F422"),
    ]),
    (2, "Farm", [
        ("rooster", "\U0001F413"), ("turkey", "\U0001F983"), ("duck", "\U0001F986"),
        ("goose", "\U0001FABF"), ("ewe", "\U0001F411"), ("ram", "\U0001F40F"),
        ("goat", "\U0001F410"), ("ox", "\U0001F402"), ("cow", "\U0001F404"),
        ("pig", "\U0001F416"), ("boar", "\U0001F417"), ("horse", "\U0001F40E"),
        ("donkey", "\U0001FACF"), ("llama", "\U0001F999"), ("dog", "\U0001F415"),
        ("poodle", "\U0001F429"),
    ]),
    (3, "Wild", [
        ("gorilla", "\U0001F98D"), ("orangutan", "\U0001F9A7"), ("monkey", "\U0001F412"),
        ("leopard", "\U0001F406"), ("tiger", "\U0001F405"), ("deer", "\U0001F98C"),
        ("moose", "\U0001FACE"), ("bison", "\U0001F9AC"), ("water_buffalo", "\U0001F403"),
        ("camel", "\U0001F42B"), ("rhinoceros", "\U0001F98F"), ("hippopotamus", "\U0001F99B"),
        ("kangaroo", "\U0001F998"), ("sloth", "\U0001F9A5"), ("skunk", "\U0001F9A8"),
        ("badger", "\U0001F9A1"),
    ]),
    (4, "Sea", [
        ("whale", "\U0001F433"), ("dolphin", "\U0001F42C"), ("seal", "\U0001F9AD"),
        ("otter", "\U0001F9A6"), ("fish", "\U0001F41F"), ("tropical_fish", "\U0001F420"),
        ("blowfish", "\U0001F421"), ("shark", "\U0001F988"), ("octopus", "\U0001F419"),
        ("squid", "\U0001F991"), ("jellyfish", "\U0001FABC"), ("crab", "\U0001F980"),
        ("lobster", "\U0001F99E"), ("shrimp", "\U0001F990"), ("spiral_shell", "\U0001F41A"),
        ("crocodile", "\U0001F40A"),
    ]),
    (5, "Sky and garden", [
        ("bird", "\U0001F426"), ("dove", "\U0001F54A\uFE0F"), ("eagle", "\U0001F985"),
        ("swan", "\U0001F9A2"), ("flamingo", "\U0001F9A9"), ("peacock", "\U0001F99A"),
        ("parrot", "\U0001F99C"), ("dodo", "\U0001F9A4"), ("bat", "\U0001F987"),
        ("snail", "\U0001F40C"), ("caterpillar", "\U0001F41B"), ("ant", "\U0001F41C"),
        ("beetle", "\U0001FAB2"), ("cricket", "\U0001F997"), ("spider", "\U0001F577\uFE0F"),
        ("hatching_chick", "\U0001F423"),
    ]),
    (6, "Legends and little ones", [
        ("dragon", "\U0001F409"), ("dragon_face", "\U0001F432"), ("sauropod", "\U0001F995"),
        ("t_rex", "\U0001F996"), ("mammoth", "\U0001F9A3"), ("phoenix", "\U0001F426\u200D\U0001F525"),
        ("lizard", "\U0001F98E"), ("snake", "\U0001F40D"), ("mouse", "\U0001F401"),
        ("chipmunk", "\U0001F43F\uFE0F"), ("beaver", "\U0001F9AB"), ("rabbit", "\U0001F407"),
        ("cat", "\U0001F408"), ("black_cat", "\U0001F408\u200D\u2B1B"), ("scorpion", "\U0001F982"),
        ("black_bird", "\U0001F426\u200D\u2B1B"),
    ]),
]


def album():
    """[(id, type, name, emoji)] in album order: ids 1.. for type 1, then type*100-99.. per section."""
    out = []
    for typ, _title, items in SECTIONS:
        first = 1 if typ == 1 else (typ - 1) * 100 + 1
        for i, (name, seq) in enumerate(items):
            out.append((first + i, typ, name, seq))
    return out
