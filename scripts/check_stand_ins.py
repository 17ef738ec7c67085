#!/usr/bin/env python3
"""Checks that every override in the shipped code that answers with a constant or does nothing is
listed in the table below, with the reason the constant is the answer.

A class the program really uses must not answer an operation with a made-up constant while an
object beside it knows the answer: the stand-in passes every test whose fake copies the constant,
and the player meets the fault. So each override whose body only returns a constant or does
nothing stands in STAND_INS, keyed by class and function, under the kind of reason that lets it
stay; a new one fails the check until it is mended or listed with its reason.

What it reads: the .h and .cpp files below engine/, game/, platform/, app/ and tools/ (not tests/,
bench/ or fuzz/), without comments, the contents of literals and preprocessor lines. A member
function marked override (or final) in a class, struct or union body, nested and local ones too,
with its body written there (`int roomRole() const override { return 0; }`, `void f() override
{}`, over as many lines as it takes); and one declared override there and defined outside the
class (`int LFoo::bar() const { return 0; }`), found by the class's name and the function's on a
line that starts at the file's outer scope (namespaces are not indented), an overload of that name
counting as the override. Not read: destructors, functions that macros make, template classes'
members defined outside them, and virtual functions that override nothing (a base's own
defaults).

A body answers with a constant when it is one `return` of literals, nullptr, true or false, `{}`,
constants (kName, NAME, Enum::Value, std:: values) and types made of them (`RVec2{0, 0}`,
`std::string()`, `static_cast<u8>(0)`); it does nothing when it is empty or a bare `return;`,
after any `(void)name;`. Prints each one the table lacks as "file:line: Class::function ...", and
each listed one that is no longer a stand-in while its class is still there, and exits 1 when
there is one. With a folder as its argument it checks that tree instead of the one it lies in.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
SHIPPED = ["engine", "game", "platform", "app", "tools"]

# The stand-ins that stay: for each kind of reason, "Class::function" (Outer::Inner::function for
# a nested class) and why the constant is the answer there.
STAND_INS = {
    "the constant is the operation's answer for this class": {
        "RDefaultInput::isLocalDevice": "the local player's port is the local device",
        "RNetInput::captureFrame": "a remote player's port reads no device: its peer's samples",
        "RFixedSizeHeap::isReady": "a fixed-size heap may serve global allocation once made",
        "RMemBlock_heap::isHeapMemory": "a heap block is heap memory",
        "RMemBlock_heap::ownsMemory": "a heap block owns its bytes",
        "RMemBlock_ref::ownsMemory": "a view owns its bytes through the parent it keeps alive",
        "RMemBlock_unsafe::isHeapMemory": "foreign memory is no heap's",
        "RMemBlock_unsafe::heapIndex": "foreign memory has no heap: -1",
        "RMemBlock_unsafe::ownsMemory": "foreign memory belongs to the caller",
        "RRandomXor32::maxValue": "the generator draws 31-bit words",
        "RBmpReader::kind": "the reader's own format",
        "RJpegReader::kind": "the reader's own format",
        "RPngReader::kind": "the reader's own format",
        "RRtexReader::kind": "the reader's own format",
        "RTgaReader::kind": "the reader's own format",
        "FontData::glyphOffset": "an rfnt1 font's cells are fixed: no glyph is offset",
        "R2dChainGuardian::kind": "the chain's sentinel kind",
        "RSprite::kind": "a sprite is a quad",
        "RSprite::isBatchable": "sprites are drawn in batches",
        "RParticleEmitterNode::updateBounds": "the emitter's vertex build sets its bounds",
        "RWorldNode::clone": "a world is never copied",
        "LCharaResourceCache::init": "the constructor sets every slot up",
        "LBgTask_gaugeSelf::setRoomInfo": "only the character panel shows the room line",
        "LBgTask_gaugeTarget::setRoomInfo": "only the character panel shows the room line",
        "LBgTask_messageBox::setRoomInfo": "only the character panel shows the room line",
        "LBgTask_questInfo::setRoomInfo": "only the character panel shows the room line",
        "LBgTask_messageBox::update": "nothing writes into the message box",
        "LBgTask_questInfo::reset": "the quest line keeps nothing to clear: each update reads anew",
        "LGameMode_debug_agingSpeedSelect::cancel": "B asked for the previous mode: the list ends",
        "LAnimeSetSource::hasFrameTable": "every anime set has its frame table",
        "LCharacter::kind": "the object's class",
        "LDisplay::kind": "the object's class",
        "LMove::kind": "the object's class",
        "LHit::kind": "the object's class",
        "LShot::kind": "the object's class",
        "LShot2::kind": "the object's class",
        "LItem::kind": "the object's class",
        "LEffect::kind": "the object's class",
        "LEffect2::kind": "the object's class",
        "NetServiceScene::afterUpdate": "no network scene does anything after its update",
        "LNetSessionSceneBase::afterUpdate": "no network scene does anything after its update",
        "LStageModeHudHost::gameModeId": "the stage mode's id",
        "LStageModeView::areaCharacterBlend": "the area's light reaches characters through its tint; their mesh keeps the blend its alpha decides (0)",
        "LStageModeHudHost::stageModeExists": "the host lives inside the stage mode",
        "LAnimeTextLayer::onSortPassChanged": "glyph sprites keep the sprites' own sort pass",
        "LAnimeTextLayer::onSortBandChanged": "glyph sprites keep the sprites' own sort band",
        "LAnimeTextLayer::onPriorityChanged": "glyph sprites keep the priority they were made with",
        "SdlInputBackend::joystickSlotCount": "the backend's fixed number of controller slots",
        "MemoryLobbyStore::setDelivery": "a store of one front-end hears from no other",
        "MemoryLobbyStore::renew": "nothing in one front-end's memory expires: it signs users off",
        "MemoryLobbyStore::publish": "a store of one front-end has no other to tell",
    },
    "a null object the program replaces before its answers matter": {
        "LNoPresentation::createMeshNode": "the program installs its own at start-up",
        "LNoPresentation::createShadowNode": "the program installs its own at start-up",
        "LNoPresentation::playFrameSoundCue": "the program installs its own at start-up",
        "LNoPresentation::playSoundEffect": "the program installs its own at start-up",
        "LNoPresentation::stopSoundEffect": "the program installs its own at start-up",
        "LHudHostOutsideStage::cameraLookAtX": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::chosenCharacter": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::connectMode": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::currentPartyEntry": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::firstBoss": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::gameModeId": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::groupMembers": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::isPlayerSlotDisconnected": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::levelExpProgress": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::liveEnemyCount": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::localPlayerSlot": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::mainDisplayBusy": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::member": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::memberCount": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::menuPressed": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::messageWindowState": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::partyCount": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::partyEntry": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::playSound": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::playType": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::playerSlotCharacter": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::pointer": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::questState": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::randomInput": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::roomWishes": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::savedCharacter": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::sharedRani32": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::stageModeExists": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::stageRowFlags": "the program installs the application's host at start-up",
        "LHudHostOutsideStage::worldToScreen": "the program installs the application's host at start-up",
    },
    "a platform service the lobby directory does not offer, as its header documents": {},
    "an answer that exists only in a stage, or only outside one": {
        "LAppHudHost::stageModeExists": "outside a stage no stage mode runs",
        "LAppHudHost::stageRowFlags": "outside a stage there is no stage row: -1",
        "LAppHudHost::questState": "the quest line is a stage's",
        "LAppHudHost::playerSlotCharacter": "player characters live in a stage",
        "LAppHudHost::groupMembers": "stage groups live in a stage",
        "LAppHudHost::firstBoss": "stage groups live in a stage",
        "LAppHudHost::liveEnemyCount": "stage groups live in a stage",
        "LAppHudHost::messageWindowState": "the event window is a stage's",
        "LAppHudHost::worldToScreen": "the stage camera is a stage's",
        "LAppHudHost::cameraLookAtX": "the stage camera is a stage's",
        "LEmptyStageView::lockState": "no stage runs: nothing is locked",
        "LEmptyStageView::laneSpacing": "no stage runs: no lanes",
        "LEmptyStageView::laneCount": "no stage runs: no lanes",
        "LEmptyStageView::laneDepth": "no stage runs: no lanes",
        "LEmptyStageView::playerSlotCharacter": "no stage runs: no player slots",
        "LEmptyStageView::playerSlotRecord": "no stage runs: no player slots",
        "LEmptyStageView::partyLevelShares": "no stage runs: no player slots",
        "LEmptyStageView::slotControl": "no stage runs: no player slots",
        "LEmptyStageView::localPlayerSlot": "no stage runs: no player slots",
        "LEmptyStageView::isPlayerSlotDisconnected": "no stage runs: no player slots",
        "LEmptyStageView::recordPickup": "no stage runs: no slot keeps pick-ups",
        "LEmptyStageView::groupList": "no stage runs: no lists",
        "LEmptyStageView::listPlacedItem": "no stage runs: no lists",
        "LEmptyStageView::approveRemoval": "no stage runs: nothing holds an object back",
        "LEmptyStageView::isQuestPlay": "no stage runs: no quest is played",
        "LEmptyStageView::isVersusPlay": "no stage runs: no versus is played",
        "LEmptyStageView::mayRevive": "no stage runs: no revival",
        "LEmptyStageView::rejoinSwitchOn": "no stage runs: no revival",
        "LEmptyStageView::reviveStagePlayer": "no stage runs: no revival",
        "LEmptyStageView::clearCameraOverride": "no stage runs: no stage camera",
        "LEmptyStageView::setCameraMode": "no stage runs: no stage camera",
        "LEmptyStageView::raiseCameraShake": "no stage runs: no stage camera",
        "LEmptyStageView::areaCharacterBlend": "no stage runs: no area light",
        "LEmptyStageView::areaCharacterTint": "no stage runs: no area light",
        "LEmptyStageView::ceilingHeight": "no stage runs: nothing bounds above",
        "LEmptyStageView::itemRiseLimit": "no stage runs: nothing bounds above",
        "LShopEventHost::characterAction": "the shop's sequences only show its lines",
        "LShopEventHost::setHudPanelsShown": "the shop's sequences only show its lines",
        "LShopEventHost::stopSoundEffect": "the shop's sequences only show its lines",
        "LShopEventHost::playNarration": "the shop's sequences only show its lines",
        "LShopEventHost::stopNarration": "the shop's sequences only show its lines",
        "LShopEventHost::progressOp": "the shop's sequences only show its lines",
        "LShopEventHost::medalFlag": "the shop's sequences only show its lines",
    },
    "a stand-in that tests see in the shipped code, as README.md documents": {},
}

# Whitespace matches nothing, so the search passes over it.
TOKEN = re.compile(
    r"""(?P<skip>//[^\n]*|/\*.*?\*/|^[ \t]*\#(?:[^\n]*\\\n)*[^\n]*)
    |(?P<str>(?:u8|[uUL])?R"(?P<delim>[^()\\ \n]{0,16})\(.*?\)(?P=delim)"
       |(?:u8|[uUL])?"(?:\\.|[^"\\\n])*")
    |(?P<chr>(?:u8|[uUL])?'(?:\\.|[^'\\\n])+')
    |(?P<id>[A-Za-z_]\w*)
    |(?P<num>\.?\d(?:[eEpP][+-]|[\w.'])*)
    |(?P<op>::|->|<<|>>|&&|\|\||[^\s\w])""",
    re.S | re.M | re.X,
)
MARKED = re.compile(r"\b(?:override|final)\b")
# "::name(" of a function defined outside its class; the class's name is read before it.
DEFINED = re.compile(r"::\s*(~?\w+)\s*\(")

# No body of more tokens than this returns only a constant.
LONGEST_STAND_IN = 64
OPENERS = {"(": ")", "[": "]", "{": "}"}
ACCESS = ("public", "private", "protected")
QUALIFIERS = {"const", "noexcept", "&", "&&", "volatile", "override", "final"}
LITERAL_WORDS = {"true", "false", "nullptr"}
TYPE_WORDS = {
    "void", "bool", "char", "char8_t", "char16_t", "char32_t", "wchar_t", "short", "int", "long",
    "unsigned", "signed", "float", "double", "const", "auto", "sizeof", "static_cast",
    "reinterpret_cast", "std", "u8", "u16", "u32", "u64", "s8", "s16", "s32", "s64",
}


def token(m):
    """The token m matched as (kind, text, offset), or None for a comment or a preprocessor
    line; a string literal reads as "" and a character literal as 0."""
    kind = m.lastgroup
    if kind == "str":
        return ("str", '""', m.start())
    if kind == "chr":
        return ("num", "0", m.start())
    return None if kind == "skip" else (kind, m.group(), m.start())


def tokenize(text):
    """The file's tokens as (kind, text, offset), without comments and preprocessor lines."""
    return [t for t in map(token, TOKEN.finditer(text)) if t is not None]


def closing(tokens, i):
    """The index of the bracket that closes the one at i (len(tokens) when none does)."""
    open_, close = tokens[i][1], OPENERS[tokens[i][1]]
    depth = 0
    for j in range(i, len(tokens)):
        t = tokens[j][1]
        if t == open_:
            depth += 1
        elif t == close:
            depth -= 1
            if depth == 0:
                return j
    return len(tokens)


def opening(tokens, j, lowest):
    """The index of the "(" that the ")" at j closes, not below lowest (-1 when none does)."""
    depth = 0
    for i in range(j, lowest - 1, -1):
        t = tokens[i][1]
        if t == ")":
            depth += 1
        elif t == "(":
            depth -= 1
            if depth == 0:
                return i
    return -1


def class_head(tokens, start, brace):
    """The class's name when the "{" at brace opens a class, struct or union body, else None."""
    angle = 0
    head = None
    for i in range(start, brace):
        kind, word, _ = tokens[i]
        if word in ("<", ">", ">>"):
            angle = max(0, angle + {"<": 1, ">": -1, ">>": -2}[word])
        elif angle:
            continue  # a template's parameters or arguments
        elif word in ("=", "enum", "namespace", "return", "operator"):
            return None
        elif word == "(" and tokens[i - 1][1] not in ("alignas", "decltype"):
            return None
        elif word in ("class", "struct", "union") and head is None:
            head = "(anonymous)"
        elif head is not None:
            if word in (":", "final"):
                break
            if kind == "id" and word != "alignas":
                head = word
    return head


def scope_root(expr, n):
    """The first name of the qualified name that ends with expr[n] ("std" for
    std::numeric_limits<int>::max)."""
    while n >= 2 and expr[n - 1][1] == "::":
        n -= 2
        if expr[n][1] == ">":  # a template's arguments: step back to the template's name
            depth = 0
            while n > 0:
                depth += {">": 1, "<": -1}.get(expr[n][1], 0)
                n -= 1
                if depth == 0:
                    break
    return expr[n][1]


def is_constant(expr):
    """Whether the tokens of a return's expression make a constant."""
    for n, (kind, word, _) in enumerate(expr):
        if kind in ("num", "str") or word in LITERAL_WORDS or word in TYPE_WORDS:
            continue
        if kind == "op":
            if word in (".", "->", "=", "[", "]", "++", "--") or word in ("*", "&") and n == 0:
                return False
            continue
        if word == "this":
            return False
        qualifier = n + 1 < len(expr) and expr[n + 1][1] == "::"
        if qualifier or re.match(r"k[A-Z0-9]|[A-Z]", word) or scope_root(expr, n) == "std":
            continue
        return False
    return bool(expr)


def stand_in(body):
    """Whether a body (the tokens between its braces) only returns a constant or does nothing,
    past any (void)name; statements that mark parameters unused."""
    words = [t[1] for t in body]
    while True:
        if words[:3] == ["(", "void", ")"] and len(words) >= 5 and words[4] == ";":
            del words[:5]
        elif words[:5] == ["static_cast", "<", "void", ">", "("] and words[6:8] == [")", ";"]:
            del words[:8]
        else:
            break
    if words in ([], ["return", ";"]):
        return True
    return (len(words) >= 3 and words[0] == "return" and words[-1] == ";" and ";" not in words[1:-1]
            and is_constant(body[len(body) - len(words) + 1 : -1]))


def override_marker(tokens, start, end):
    """The index of the override (or final) after the parameter list of a member function
    declared between start and end, or None."""
    for k in range(end - 1, start, -1):
        if tokens[k][1] in ("override", "final") and tokens[k - 1][1] in QUALIFIERS | {")"}:
            return k
    return None


def function_name(tokens, start, marker):
    """The name of the function whose parameter list closes before the marker at marker."""
    j = marker - 1
    while j > start and tokens[j][1] in QUALIFIERS:
        j -= 1
    i = opening(tokens, j, start) if tokens[j][1] == ")" else -1
    if i <= start:
        return None
    for k in range(i - 1, max(start, i - 4) - 1, -1):
        if tokens[k][1] == "operator":
            return "operator" + "".join(t[1] for t in tokens[k + 1 : i])
    if tokens[i - 1][0] != "id":
        return None
    return ("~" if tokens[i - 2][1] == "~" else "") + tokens[i - 1][1]


def qualified_name(tokens, start, brace):
    """For a "{" at namespace scope that opens a function's body: the names of the function's
    qualified name (["LFoo", "bar"] for LFoo::bar), else None."""
    angle = 0
    for i in range(start, brace):
        word = tokens[i][1]
        if word == "<":
            angle += 1
        elif word == ">":
            angle = max(0, angle - 1)
        elif word == "(" and angle == 0:
            close = closing(tokens, i)
            after = [t[1] for t in tokens[close + 1 : brace]]
            if after and after[0] != "->" and not set(after) <= QUALIFIERS:
                return None
            names = []
            k = i - 1
            while k >= start and tokens[k][0] == "id":
                names.insert(0, tokens[k][1])
                if k - 1 >= start and tokens[k - 1][1] == "::":
                    k -= 2
                else:
                    break
            return names if len(names) >= 2 else None
    return None


def scan(tokens, on_member):
    """Walks a file's tokens and calls on_member(class, start, end) for each member declaration
    or definition in a class body: its tokens run from start to end, its ";" or its body's "{"."""
    stack = []  # for each open "{": the class's name (Outer::Inner when nested), or None
    start = 0  # where the current declaration or statement begins
    i = 0
    while i < len(tokens):
        word = tokens[i][1]
        in_class = stack[-1] if stack else None
        if word in ("(", "["):
            # braces and semicolons inside brackets (default arguments, lambdas) belong to the
            # declaration around them
            i = closing(tokens, i) + 1
            continue
        if word == "{":
            name = class_head(tokens, start, i)
            if name is not None:
                stack.append(in_class + "::" + name if in_class else name)
            else:
                if in_class:
                    on_member(in_class, start, i)
                stack.append(None)
            start = i + 1
        elif word == "}":
            if stack:
                stack.pop()
            start = i + 1
        elif word == ";":
            if in_class:
                on_member(in_class, start, i)
            start = i + 1
        elif word == ":" and i == start + 1 and tokens[start][1] in ACCESS:
            start = i + 1
        i += 1


def shipped_files():
    for top in SHIPPED:
        for folder, dirs, files in os.walk(os.path.join(ROOT, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(folder, name)


def word_before(text, end):
    """The word that ends at end, spaces aside."""
    while end > 0 and text[end - 1].isspace():
        end -= 1
    start = end
    while start > 0 and (text[start - 1].isalnum() or text[start - 1] == "_"):
        start -= 1
    return text[start:end]


def definition_tokens(text, start):
    """The tokens from start to the end of the first body at its outer level, or up to its first
    ";" outside brackets when that comes first; None for a body too long to be a stand-in's."""
    tokens = []
    depth = 0
    body = None  # where the body begins
    for m in TOKEN.finditer(text, start):
        t = token(m)
        if t is None:
            continue
        tokens.append(t)
        word = t[1]
        if body is None and word == "{" and depth == 0:
            body = len(tokens)
        elif body is not None and len(tokens) - body > LONGEST_STAND_IN:
            return None
        if word in ("(", "[", "{"):
            depth += 1
        elif word in (")", "]", "}"):
            depth -= 1
            if depth == 0 and word == "}":
                break
        elif word == ";" and depth == 0:
            break
    return tokens


def find_stand_ins():
    """The shipped overrides that answer with a constant or do nothing, as (file, line, class,
    function), and the names of the classes the tree defines."""
    found = []
    classes = set()
    declared = {}  # (the class's own name, function) -> the class's name with its outer classes
    texts = {}
    for path in shipped_files():
        with open(path, encoding="utf-8", errors="replace") as f:
            texts[path] = f.read()
    for path, text in texts.items():
        if ("override" not in text and "final" not in text) or not MARKED.search(text):
            continue
        tokens = tokenize(text)
        rel = os.path.relpath(path, ROOT)

        def member(chain, start, end):
            classes.add(chain)
            marker = override_marker(tokens, start, end)
            if marker is None:
                return
            name = function_name(tokens, start, marker)
            if name is None or name.startswith("~"):
                return  # not a function, or a destructor, which answers nothing
            where = (rel, text.count("\n", 0, tokens[marker][2]) + 1)
            if tokens[end][1] == "{":
                if stand_in(tokens[end + 1 : closing(tokens, end)]):
                    found.append(where + (chain, name))
            elif not any(t[1] == "=" for t in tokens[marker:end]):
                declared[(chain.split("::")[-1], name)] = chain

        scan(tokens, member)
    # The definitions outside the class: "Class::function(" found in the text, on a line that
    # starts at the file's outer scope (namespaces are not indented), read from that line on.
    names = {name for _, name in declared}
    for path, text in texts.items():
        for m in DEFINED.finditer(text):
            if m.group(1) not in names:
                continue
            owner = word_before(text, m.start())
            if (owner, m.group(1)) not in declared:
                continue
            line_start = text.rfind("\n", 0, m.start()) + 1
            if text[line_start].isspace():
                continue
            tokens = definition_tokens(text, line_start)
            if not tokens or tokens[-1][1] != "}":
                continue
            brace = next(k for k, t in enumerate(tokens) if t[1] == "{")
            qualified = qualified_name(tokens, 0, brace)
            if qualified and qualified[-2:] == [owner, m.group(1)] and stand_in(
                    tokens[brace + 1 : -1]):
                line = text.count("\n", 0, tokens[brace][2]) + 1
                chain = declared[(owner, m.group(1))]
                found.append((os.path.relpath(path, ROOT), line, chain, m.group(1)))
    return found, classes


def main():
    found, classes = find_stand_ins()
    listed = {key: reason for kind in STAND_INS.values() for key, reason in kind.items()}
    faults = []
    seen = set()
    for path, line, chain, name in sorted(found):
        key = chain + "::" + name
        seen.add(key)
        if key not in listed:
            faults.append(f"{path}:{line}: {key} answers with a constant or does nothing, and"
                          " the stand-ins' table does not list it")
    for key in sorted(listed):
        chain = key.rsplit("::", 1)[0]
        if key not in seen and chain in classes:
            faults.append(f"scripts/check_stand_ins.py: {key} is listed but no longer a stand-in")
    for fault in faults:
        print(fault)
    if faults:
        print("check_stand_ins: mend each stand-in, or list it in the table with its reason",
              file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
