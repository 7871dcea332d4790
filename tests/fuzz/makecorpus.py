#!/usr/bin/env python3
"""Writes the seed corpus of each fuzz target into corpus/<target>/ from the byte sequences the
tests use: the hello, the bind, each reply of the camera, a picture reply with its JPEG bytes,
the broadcast, the recorder's frames, a settings file as the program writes it and the H.264
parameter sets of x264 (baseline 640x360; 4:4:4 1920x1080 with scaling lists; interlaced
1920x1080 with b-frames), behind start codes and in an avcC record."""
import os
import shutil
import sys

here = os.path.dirname(os.path.abspath(__file__))
h = bytes.fromhex

hello = h("ffffffff")
bind = h("1234")
replies = {
    "autofocus": h("1234010000"),
    "toplamp": h("1234020000"),
    "walllamp": h("1234030000"),
    "lampstate": h("123404000001"),
    "setencode": h("1234050000"),
    "getencode": h("123406000002031e08ffffffff"),
    "setquality": h("1234070000"),
    "quality": h("12340800008080804001505000"),
    "broadcast": h("0f0f10000002031e0a00100000"),
}
with open(os.path.join(here, "seed.jpg"), "rb") as f:
    jpeg = f.read()
picture = h("1234090000") + len(jpeg).to_bytes(4, "little")


def frame(payload: bytes) -> bytes:
    length = str(len(payload) + 7).encode()
    return b"KVPL" + length + b"\0" * (4 - len(length)) + payload + b"END"


corpus = {"wifireplies": {}, "wifipicture": {}, "wifiblocks": {}, "kinoscribe": {}, "settings": {}, "h264sps": {}}
c = corpus["wifireplies"]
c["hello"] = hello
c["bind"] = bind
c["failed-bind"] = h("ee0000")
for name, reply in replies.items():
    c["bind-" + name] = bind + reply
c["bind-picture-jpeg"] = bind + picture + jpeg + replies["autofocus"]
c["bind-start-up"] = bind + replies["getencode"] + replies["quality"] + replies["quality"]
c["bind-every-reply"] = bind + b"".join(replies.values())

c = corpus["wifipicture"]
c["picture-jpeg"] = picture + jpeg
c["picture-jpeg-then-reply"] = picture + jpeg + replies["lampstate"]
c["picture-empty"] = h("1234090000") + h("00000000") + replies["autofocus"]
c["picture-refused"] = h("1234090000") + h("ffffffff") + jpeg
c["other-client-picture"] = h("4321090000") + len(jpeg).to_bytes(4, "little") + jpeg + replies["autofocus"]
for name, reply in replies.items():
    c[name] = reply

c = corpus["wifiblocks"]
for name, reply in replies.items():
    c[name] = reply
c["picture"] = picture
c["hello"] = hello

c = corpus["kinoscribe"]
c["connected"] = frame(b"0")
c["started"] = frame(b"2")
c["written"] = frame(b"1;/home/user/.local/share/lumadesk/video/20261215101010.mp4")
c["failed"] = frame(b"3")
c["stop"] = frame(b"1")
c["pause"] = frame(b"2")
c["resume"] = frame(b"3")
c["session"] = frame(b"0") + frame(b"2") + frame(b"1;/tmp/videos/20261215101010.mp4")

c = corpus["settings"]
c["written"] = b"""[General]
lang%2Flangid=2052

[lang]
langid=1033

[path]
photo=/home/user/.local/share/lumadesk/photo/
video=/home/user/.local/share/lumadesk/video/

[format]
photo=jpeg
video=mp4

[pencil]
color=#ff0000
thickness=5
transparent=200

[erase]
size=100

[cameraresolution]
width=1920
height=1080

[other]
filedialog=/home/user/Pictures
freecapture_x=100
freecapture_y=100
freecapture_w=640
freecapture_h=480
exposure=-1
focus=-1

[OCR]
lang=English, Chinese_Simplified

[photo]
sound=true

[wificamera]
rtspurl=rtsp://admin:admin@127.0.0.1/stream/main
"""
c["old-language"] = b"[lang]\nlangid=LG_2052\n[format]\nphoto=PNG\nvideo=avi\n"
c["folders-without-separator"] = b"[path]\nphoto=/tmp/photos\nvideo=/tmp/videos\n"
c["hand-edited-utf8"] = ("\ufeff[path]\nphoto=/home/user/\u00dcbung \u011e/\nvideo=\"/home/user/Filme, \U0001f3ac/\"\n"
                         "[wificamera]\nrtspurl=rtsp://admin:p\u00e4ss@127.0.0.1/stream/main\n").encode("utf-8")
c["escaped"] = (b"[path]\nphoto=/home/user/\\xdc\\x62ung \\x11e \\xd83d\\xdcf7/\nvideo=/home/user/\xdc" b"bung/\n"
                b"[pencil]\ncolor=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\x12\\x12\\x34\\x34VV\\0\\0)\n")

c = corpus["h264sps"]
parameter_sets = {
    "baseline-640x360": "000000016742c01eda0280bfe5c044000003000400000300c83c58ba800000000168ce0fc8",
    "444-scaling-lists-1920x1080":
        "0000000167f40028919680780227e27011000003000100000300320f1832a00000000168ce0f19100640",
    "interlaced-1920x1080": "00000001674d4028eca03c0227ef011000000300100000030321f162d9600000000168de0fc8",
}
for name, annexb in parameter_sets.items():
    units = [bytes.fromhex(u) for u in annexb.split("00000001") if u]
    c[name] = h(annexb)
    c[name + "-sps"] = units[0]
    record = b"\x01" + units[0][1:4] + b"\xff\xe1" + len(units[0]).to_bytes(2, "big") + units[0]
    record += b"\x01" + len(units[1]).to_bytes(2, "big") + units[1]
    c[name + "-avcc"] = record

for target, files in corpus.items():
    folder = os.path.join(here, "corpus", target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
print("corpus written", file=sys.stderr)
