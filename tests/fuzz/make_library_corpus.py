#!/usr/bin/env python3
"""Writes the seed inputs of the list_file and playlist fuzz targets.

Run from the repository root: tests/fuzz/make_library_corpus.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def be16(n):
    return struct.pack(">H", n & 0xFFFF)


def path_record(text, identity=None):
    data = text.encode("utf-16-le")
    head = b"" if identity is None else be16(identity)
    return head + be16(len(data)) + data


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


songs = ["\\Storage Card\\A\\1.mp3", "\\Storage Card\\A\\2.mp3", "\\Storage Card\\B\\3.mp3"]
write("list_file", "library", be16(3) + b"".join(path_record(s) for s in songs))
write("list_file", "queue", be16(3) + b"".join(path_record(s, i + 1) for i, s in enumerate(songs)))
write("list_file", "odd_length", be16(2) + be16(17) + b"a\0" * 8 + b"x" + path_record(songs[0]))
write("list_file", "overlong_record", be16(2) + be16(600) + b"A" * 600 + path_record(songs[1]))
write("list_file", "count_past_end", be16(65535) + path_record(songs[2]))
write("list_file", "cut_record", be16(1) + be16(16) + b"\\\0A\0")
write("list_file", "zero_unit", be16(1) + be16(4) + b"a\0\0\0")

write("playlist", "extm3u", b"#EXTM3U\n#EXTINF:215,Artist - Song\nMusic\\song.mp3\n\\Storage Card\\a.mp3\n"
      b"#EXTINF:3\n../up.mp3\r\n   \n")
write("playlist", "escape", b"..\\..\\..\\etc\\passwd\n" + b"n" * 300 + b"\n/Storage Card/x.mp3\n")
write("playlist", "bom", b"\xef\xbb\xbf#EXTM3U\n#EXTINF:1,caf\xe9\nx.mp3\n")
write("playlist", "pls", b"[other]\nFile1=no\n[playlist]\n; c\nFile1=one.mp3\nTitle1=One\nFile2=sub/two.mp3  \n"
      b"File4=four\nFile3 = x\n[playlist]\nFile3=late\n")
write("playlist", "pls_empty_value", b"[playlist]\nFile1=\nTitle1=\nFile2\n[playlist")
