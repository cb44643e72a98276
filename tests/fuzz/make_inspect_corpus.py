#!/usr/bin/env python3
"""Writes the seed corpora of the mp3, wave and id3 fuzz targets.

Every seed is a small file built here byte by byte (frame headers with
silent payloads, RIFF chunks, ID3 frames), so nothing in the corpus comes
from elsewhere. Run from anywhere; it writes the seed_ files of
tests/fuzz/corpus/{mp3,wave,id3} and the crash_ fixtures (inputs named after
the fault they would show). The run_ files there are inputs the fuzzers
found that add coverage, merged in after their runs (-merge=1).
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def mpeg_word(version, layer, bitrate_index, rate_index, padding=0, mono=False):
    vbits = {1: 3, 2: 2, 3: 0}[version]
    return (0xFFE00000 | vbits << 19 | (4 - layer) << 17 | 1 << 16 | bitrate_index << 12
            | rate_index << 10 | padding << 9 | (3 if mono else 0) << 6)


def frame(word, size, body=b""):
    data = struct.pack(">I", word) + body
    return data + bytes(max(0, size - len(data)))


def xing(word, size, side, frames, tag=b"Xing"):
    return frame(word, size, bytes(side) + tag + struct.pack(">II", 0x0F, frames))


def vbri(word, size, frames):
    return frame(word, size, bytes(32) + b"VBRI" + bytes([0, 1, 0, 0, 0, 50]) + struct.pack(">II", size * frames, frames))


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def id3_frame(major, fid, data, plain=False):
    if major <= 2:
        return fid[:3] + struct.pack(">I", len(data))[1:] + data
    size = syncsafe(len(data)) if major == 4 and not plain else struct.pack(">I", len(data))
    return fid + size + b"\0\0" + data


def id3_tag(major, frames, padding=0, flags=0):
    body = b"".join(frames) + bytes(padding)
    return b"ID3" + bytes([major, 0, flags]) + syncsafe(len(body)) + body


def unsynchronise(data):
    out = bytearray()
    for i, b in enumerate(data):
        out.append(b)
        if b == 0xFF and (i + 1 == len(data) or data[i + 1] == 0 or data[i + 1] >= 0xE0):
            out.append(0)
    return bytes(out)


def id3v24_frame(fid, data, format_flags):
    """An ID3v2.4 frame with format flags: group id, data length indicator
    and unsynchronisation as flagged."""
    stored = (b"\x11" if format_flags & 0x40 else b"") + (syncsafe(len(data)) if format_flags & 0x01 else b"")
    stored += unsynchronise(data) if format_flags & 0x02 else data
    return fid + syncsafe(len(stored)) + bytes([0, format_flags]) + stored


def adts_frame(payload):
    length = 7 + len(payload)
    return bytes([0xFF, 0xF1, 0x50, 0x80 | (length >> 11), (length >> 3) & 0xFF, ((length & 7) << 5) | 0x1F, 0xFC]) + payload


def chunk(cid, body):
    return cid + struct.pack("<I", len(body)) + body


def fmt(tag, channels, rate, bits, avg=None, align=None, extra=None):
    align = align if align is not None else channels * bits // 8
    avg = avg if avg is not None else rate * align
    body = struct.pack("<HHIIHH", tag, channels, rate, avg, align, bits)
    if extra is not None:
        body += struct.pack("<H", len(extra)) + extra
    return body


def riff(chunks, form=b"WAVE"):
    body = form + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def id3v1(title, artist, album, year, track):
    t = bytearray(b"TAG" + bytes(125))
    for at, text, width in ((3, title, 30), (33, artist, 30), (63, album, 30), (93, year, 4)):
        t[at:at + width] = text.ljust(width, b" ")[:width]
    t[125], t[126], t[127] = 0, track, 255
    return bytes(t)


JPEG = b"\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01" + bytes(range(1, 60)) + b"\xFF\xD9"
PNG = b"\x89PNG\r\n\x1a\n" + bytes(40)


def mp3_seeds():
    w = mpeg_word(1, 3, 9, 0)
    yield "cbr", frame(w, 417) * 4
    yield "xing", xing(w, 417, 32, 1000) + frame(w, 417) * 3
    yield "info_mono", xing(mpeg_word(1, 3, 9, 0, mono=True), 417, 17, 9, b"Info") + frame(mpeg_word(1, 3, 9, 0, mono=True), 417) * 2
    yield "vbri", vbri(w, 417, 5000) + frame(w, 417) * 2
    yield "xing_zero", xing(w, 417, 32, 0) + frame(w, 417) * 2
    w2 = mpeg_word(2, 3, 8, 0)
    yield "mpeg2", xing(w2, 208, 17, 77) + frame(w2, 208) * 3
    w25 = mpeg_word(3, 3, 2, 2, mono=True)
    yield "mpeg25", xing(w25, 144, 9, 50) + frame(w25, 144) * 3
    yield "layer1", frame(mpeg_word(1, 1, 1, 2), 48) * 5
    yield "layer2", frame(mpeg_word(2, 2, 8, 1), 384) * 3
    yield "id3_then_frames", id3_tag(3, [id3_frame(3, b"TIT2", b"\0Song")]) + frame(w, 417) * 3
    yield "riff_mp3", riff([chunk(b"fmt ", fmt(0x55, 2, 44100, 0, 16000, 1, b"\x01\x00\x02\x00\x00\x00\xa1\x01\x01\x00\x71\x05")),
                            chunk(b"data", frame(w, 417) * 3)])
    yield "false_sync", b"\xFF\xE2\x10\x00" * 8 + frame(w, 417) * 2
    # AAC ADTS streams, bare and behind tags; frames long enough to carry a
    # pair of MPEG headers one MPEG frame apart.
    adts = adts_frame(bytes(120) + struct.pack(">I", mpeg_word(1, 3, 6, 0)) + bytes(130)) * 4
    yield "adts_bare", adts
    yield "adts_behind_id3", id3_tag(4, [id3_frame(4, b"TIT2", b"\0Aac")], 30) + adts
    yield "adts_behind_id3_footer", id3_tag(4, [id3_frame(4, b"TIT2", b"\0Aac")], 0, 0x10) + b"3DI\x04\0\x10" + bytes(4) + adts


def mp3_crashes():
    # The tag announces more bytes than the file has: the ADTS look behind it
    # reads nothing.
    yield "tag_end_past_file", b"ID3\x04\0\0\x7F\x7F\x7F\x7F" + frame(mpeg_word(1, 3, 9, 0), 417) * 2


def wave_seeds():
    pcm = fmt(1, 2, 44100, 16)
    yield "pcm", riff([chunk(b"fmt ", pcm), chunk(b"data", bytes(400))])
    yield "pcm_extra_chunks", riff([chunk(b"JUNK", bytes(10)), chunk(b"fmt ", pcm), chunk(b"LIST", b"INFOISFT\x05\0\0\0Orvan\0"),
                                    chunk(b"data", bytes(64))])
    yield "adpcm_fact", riff([chunk(b"fmt ", fmt(2, 1, 22050, 4, 11155, 512, bytes(32))), chunk(b"fact", struct.pack("<I", 9000)),
                              chunk(b"data", bytes(256))])
    yield "gsm_no_fact", riff([chunk(b"fmt ", fmt(0x31, 1, 8000, 0, 1625, 65, b"\x40\x01")), chunk(b"data", bytes(650))])
    yield "data_past_end", riff([chunk(b"fmt ", pcm)]) + b"data" + struct.pack("<I", 1 << 30) + bytes(100)
    yield "zero_data_then_data", riff([chunk(b"fmt ", pcm), chunk(b"data", b""), chunk(b"data", bytes(40))])
    yield "refused_tag", riff([chunk(b"fmt ", fmt(0x1234, 2, 44100, 16)), chunk(b"data", bytes(40))])
    yield "odd_chunks_padded", riff([chunk(b"JUNK", bytes(27)) + b"\0", chunk(b"LIST", b"INFOx") + b"\xFF", chunk(b"fmt ", pcm),
                                     chunk(b"data", bytes(64))])
    yield "odd_chunk_unpadded", riff([chunk(b"JUNK", bytes(27)), chunk(b"fmt ", pcm), chunk(b"data", bytes(64))])


def wave_crashes():
    # An odd chunk at the very end: neither position holds an id.
    yield "odd_chunk_at_end", riff([chunk(b"JUNK", bytes(27))]) + b"\0\0"


def id3_seeds():
    yield "v23_text", id3_tag(3, [id3_frame(3, b"TIT2", b"\0Title"), id3_frame(3, b"TPE1", b"\1\xFF\xFEA\0B\0"),
                                  id3_frame(3, b"TALB", b"\1\xFE\xFF\0A\0B"), id3_frame(3, b"TRCK", b"\x005/12")], 20)
    yield "v24_utf", id3_tag(4, [id3_frame(4, b"TIT2", b"\3Caf\xC3\xA9 \xF0\x9F\x8E\xB5"), id3_frame(4, b"TALB", b"\2\0A\0B"),
                                 id3_frame(4, b"APIC", b"\0image/png\0\3desc\0" + PNG)], 10)
    yield "v24_plain_sizes", id3_tag(4, [id3_frame(4, b"TIT2", b"\0" + b"x" * 200, plain=True),
                                         id3_frame(4, b"TPE1", b"\0Artist", plain=True)])
    yield "v22", id3_tag(2, [id3_frame(2, b"TT2", b"\0Old"), id3_frame(2, b"TRK", b"\x003"),
                             id3_frame(2, b"PIC", b"\0JPG\3\0" + JPEG)])
    unsync = JPEG.replace(b"\xFF", b"\xFF\x00")
    yield "apic_unsync_utf16", id3_tag(3, [id3_frame(3, b"APIC", b"\1image/jpeg\0\3\xFF\xFEd\0\0\0" + unsync)])
    yield "big_frame_first", id3_tag(3, [id3_frame(3, b"PRIV", bytes(3000)), id3_frame(3, b"TIT2", b"\0After")])
    yield "v1_only", bytes(200) + id3v1(b"Title", b"Artist", b"Album", b"1999", 7)
    yield "v2_and_v1", id3_tag(3, [id3_frame(3, b"TIT2", b"\0Two")]) + bytes(50) + id3v1(b"One", b"A", b"B", b"2001", 1)
    texts = [id3_frame(3, b"TIT2", b"\0Title"), id3_frame(3, b"TPE1", b"\0Artist")]
    apic = id3_frame(3, b"APIC", b"\0image/jpeg\0\3\0" + JPEG)
    yield "v23_extended_header", id3_tag(3, [b"\0\0\0\x0A\x80\0\0\0\0\x10\xFF\xE1\0\x7F"] + texts, 16, 0x40)
    yield "v24_extended_header", id3_tag(4, [syncsafe(12) + b"\x01\x20\x05\x01\x7F\x7F\x7F\x7F",
                                             id3_frame(4, b"TIT2", b"\0Title")], 0, 0x40)
    yield "v23_unsynchronised", id3_tag(3, [unsynchronise(apic + b"".join(texts))], 0, 0x80)
    yield "v22_unsynchronised", id3_tag(2, [unsynchronise(id3_frame(2, b"PIC", b"\0JPG\3\0" + JPEG) + id3_frame(2, b"TT2", b"\0Old"))],
                                        0, 0x80)
    yield "v24_frame_flags", id3_tag(4, [id3v24_frame(b"APIC", b"\0image/jpeg\0\3\0" + JPEG, 0x03),
                                         id3v24_frame(b"TIT2", b"\0Title", 0x41), id3v24_frame(b"TPE1", b"\0Artist", 0x02)],
                                     0, 0x80)


def id3_crashes():
    # Extended header sizes past the tag, and a frame whose group id and
    # data length indicator need more bytes than it holds.
    yield "extended_header_past_tag", id3_tag(3, [b"\xFF\xFF\xFF\xF0\0\0", id3_frame(3, b"TIT2", b"\0T")], 0, 0x40)
    yield "extended_header_size_not_syncsafe", id3_tag(4, [b"\x80\0\0\x06\x01\0", id3_frame(4, b"TIT2", b"\0T")], 0, 0x40)
    yield "frame_flags_past_frame", id3_tag(4, [b"TIT2" + syncsafe(3) + b"\0\x41" + b"\x11\0\0"])
    # Unsynchronised bodies that end inside a pair: FF as the last byte.
    yield "unsynchronised_ends_in_ff", id3_tag(3, [id3_frame(3, b"TIT2", b"\0T\xFF")], 0, 0x80)
    yield "unsynchronised_frame_ends_in_ff", id3_tag(4, [b"TIT2" + syncsafe(3) + b"\0\x02" + b"\0T\xFF"])


def write(name, seeds, prefix="seed_"):
    folder = os.path.join(HERE, "corpus", name)
    os.makedirs(folder, exist_ok=True)
    for seed_name, data in seeds:
        with open(os.path.join(folder, prefix + seed_name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    write("mp3", mp3_seeds())
    write("wave", wave_seeds())
    write("id3", id3_seeds())
    write("mp3", mp3_crashes(), "crash_")
    write("wave", wave_crashes(), "crash_")
    write("id3", id3_crashes(), "crash_")
