#!/usr/bin/env python3
"""A stand-in for the download engine: answers -J with the info dict of a case (written from the
engine's documented fields: formats with format_id, vcodec, acodec, audio_ext, video_ext, height,
width, fps, dynamic_range, language, language_preference, format_note, protocol, tbr; is_live,
live_status, release_timestamp), fails as the site would for the error cases, and for a download
makes a small file with the ffmpeg tool from the formats the selection names. The case is the last
part of the link's path. No network is used."""
import json
import os
import re
import subprocess
import sys
import time

VERSION = "2026.11.01"


def fmt(fid, vcodec, acodec, height=None, width=None, ext="mp4", protocol="https", **extra):
    f = {"format_id": fid, "vcodec": vcodec, "acodec": acodec, "ext": ext, "protocol": protocol,
         # The engine writes audio_ext "none" for every format with a picture, muxed or not.
         "audio_ext": "none" if vcodec != "none" else ext, "video_ext": ext if vcodec != "none" else "none",
         "url": "https://media.example/" + fid}
    if height:
        f["height"], f["width"] = height, width or height * 16 // 9
    f.update(extra)
    return f


DUBS = ["ar", "es", "ko", "de", "fr", "it", "ja", "pt", "ru", "hi", "id", "pl", "tr", "uk", "nl"]


def dubbed_formats():
    out = [fmt("137", "avc1.640028", "none", 1080, tbr=4000, fps=30),
           fmt("136", "avc1.4d401f", "none", 720, tbr=2000, fps=30)]
    for i, lang in enumerate(DUBS):  # dubs first and of a higher rate: the rate must not decide
        out.append(fmt("140-%d" % i, "none", "mp4a.40.2", ext="m4a", language=lang, language_preference=-1,
                       format_note="%s, dubbed-auto, medium" % lang, tbr=160))
    out.append(fmt("140-orig", "none", "mp4a.40.2", ext="m4a", language="en", language_preference=10,
                   format_note="English original (default), medium", tbr=129))
    return out


CASES = {
    # Only muxed files, as many sites and every live stream have them.
    "muxed": {"formats": [fmt("hls-360", "avc1.4d401e", "mp4a.40.2", 360, protocol="m3u8_native", tbr=800),
                          fmt("mp4-720", "avc1.64001f", "mp4a.40.2", 720, tbr=2500),
                          fmt("hls-720", "avc1.64001f", "mp4a.40.2", 720, protocol="m3u8_native", tbr=2600)]},
    # A plain page: one file of unknown size and codecs.
    "plain": {"formats": [{"format_id": "0", "url": "https://media.example/clip.mp4", "ext": "mp4",
                           "protocol": "https"}]},
    "live": {"is_live": True, "live_status": "is_live",
             "formats": [fmt("hls-720", "avc1.64001f", "mp4a.40.2", 720, protocol="m3u8_native")]},
    # A broadcast that sends nothing: its recording keeps nothing.
    "silentlive": {"is_live": True, "live_status": "is_live",
                   "formats": [fmt("hls-360", "avc1.4d401e", "mp4a.40.2", 360, protocol="m3u8_native"),
                               fmt("hls-720", "avc1.64001f", "mp4a.40.2", 720, protocol="m3u8_native")]},
    "dubs": {"formats": dubbed_formats()},
    "hdr": {"duration": 0.1,
            "formats": [fmt("401", "vp09.02.51.10", "none", 2160, ext="webm", fps=60, dynamic_range="HDR10",
                            tbr=20000),
                        fmt("313", "vp09.00.51.08", "none", 2160, ext="webm", fps=60, dynamic_range="SDR",
                            tbr=15000),
                        fmt("251", "none", "opus", ext="webm", tbr=130, language="en", language_preference=10)]},
    # An upright short: its quality is its width.
    "short": {"formats": [fmt("18", "avc1.42001E", "mp4a.40.2", 640, 360, tbr=500),
                          fmt("22", "avc1.64001F", "mp4a.40.2", 1280, 720, tbr=1500)]},
    "premiere": {"live_status": "is_upcoming", "release_timestamp": int(time.time()) + 10 * 3600, "formats": []},
}

ERRORS = {
    "bot": "ERROR: [youtube] bot: Sign in to confirm you\u2019re not a bot. Use --cookies-from-browser or "
           "--cookies for the authentication.",
    "private": "ERROR: [youtube] private: Private video. Sign in if you've been granted access to this video",
    "crash": "Traceback (most recent call last):\n  File \"yt_dlp/YoutubeDL.py\", line 1, in <module>\n"
             "KeyError: 'streamingData'",
}

LANGUAGES = {"en": "eng", "ar": "ara", "es": "spa", "ko": "kor", "de": "deu", "fr": "fra", "it": "ita",
             "ja": "jpn", "pt": "por", "ru": "rus", "hi": "hin", "id": "ind", "pl": "pol", "tr": "tur",
             "uk": "ukr", "nl": "nld"}


def option(args, name):
    return args[args.index(name) + 1] if name in args[:-1] else None


def video_codec(f):
    c = (f.get("vcodec") or "avc1").lower()
    if c.startswith("vp09") or c.startswith("vp9"):
        hdr = f.get("dynamic_range", "SDR") != "SDR"
        return (["-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-row-mt", "1"] +
                (["-pix_fmt", "yuv420p10le", "-color_primaries", "bt2020", "-color_trc", "smpte2084",
                  "-colorspace", "bt2020nc"] if hdr else ["-pix_fmt", "yuv420p"]))
    return ["-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"]


def audio_codec(f):
    c = (f.get("acodec") or "mp4a").lower()
    return {"opus": "libopus", "mp3": "libmp3lame"}.get(c, "aac")


def case_ext(case, ids):
    formats = {f["format_id"]: f for f in case["formats"]}
    return "mp4" if len(ids) > 1 else formats[ids[0]].get("ext", "mp4")


def make_file(case, ids, out):
    formats = {f["format_id"]: f for f in case["formats"]}
    chosen = [formats[i] for i in ids]
    duration = str(case.get("duration", 2))
    cmd, maps, index = ["ffmpeg", "-v", "error", "-y"], [], 0
    for f in chosen:
        if f.get("vcodec") != "none":
            size = "%dx%d" % (f.get("width", 640), f.get("height", 360))
            cmd += ["-f", "lavfi", "-i", "color=c=blue:size=%s:rate=%s:duration=%s" % (size, f.get("fps", 30),
                                                                                        duration)]
            maps += ["-map", "%d:v" % index] + video_codec(f)
            index += 1
        if f.get("acodec") != "none":
            cmd += ["-f", "lavfi", "-i", "sine=duration=" + duration]
            maps += ["-map", "%d:a" % index, "-c:a", audio_codec(f)]
            if f.get("language") in LANGUAGES:
                maps += ["-metadata:s:a:0", "language=" + LANGUAGES[f["language"]]]
            index += 1
    if "--embed-metadata" in sys.argv:
        maps += ["-metadata", "title=" + case["title"], "-metadata", "artist=" + case.get("uploader", "")]
    video = any(f.get("vcodec") != "none" for f in chosen)
    container = "mp4" if video or chosen[0].get("ext") == "m4a" else chosen[0].get("ext", "mp4")
    subprocess.run(cmd + maps + ["-strict", "experimental", "-f", container, out], check=True)


def record_live(out):
    """Records "the broadcast" as the engine does (MPEG-TS into a partial file, at the stream's own
    pace) until it is interrupted, then finishes it and makes the MP4 of it."""
    part = out + ".part"
    recorder = subprocess.Popen(["ffmpeg", "-nostdin", "-v", "error", "-y", "-re", "-f", "lavfi", "-i",
                                 "testsrc=size=320x240:rate=15", "-f", "lavfi", "-i", "sine", "-t", "120",
                                 "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac",
                                 "-flush_packets", "1", "-f", "mpegts", part])
    try:
        recorder.wait()
    except KeyboardInterrupt:  # the recorder had the signal too: it finishes its file
        recorder.wait()
        print("[download] Interrupted by user", flush=True)
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", part, "-c", "copy", "-f", "mp4", out], check=True)
    os.unlink(part)


def main():
    args = sys.argv[1:]
    if args[:1] == ["--version"]:
        print(VERSION)
        return 0
    # A watch link names its case by its video id.
    watch = re.search(r"[?&]v=([\w-]+)", args[-1])
    name = watch.group(1) if watch else args[-1].rstrip("/").rsplit("/", 1)[-1]
    if name == "bot" and option(args, "--cookies-from-browser") in ("firefox", "chrome"):
        name = "muxed"  # the browser's cookies pass the check
    sys.stderr.write("WARNING: [stand-in] the site's JavaScript challenge was solved slowly\n")
    if name in ERRORS:
        sys.stderr.write(ERRORS[name] + "\n")
        return 1
    case = dict(CASES[name], title="Case " + name, uploader="Stand-in Channel", webpage_url=args[-1],
                _version={"version": VERSION})
    if "-J" in args:
        print(json.dumps(case))
        return 0
    selection = option(args, "-f")
    ids = re.findall(r"format_id='([^']+)'", selection)
    if not ids:  # the engine's own best: its best picture with its best sound
        ids = [case["formats"][-1]["format_id"]]
    out = option(args, "-o").replace("%(ext)s", case_ext(case, ids)).replace("%%", "%")
    if name == "silentlive":
        try:
            time.sleep(120)
        except KeyboardInterrupt:
            sys.stderr.write("ERROR: [stand-in] the broadcast sent nothing\n")
            return 1
    if case.get("is_live"):
        record_live(out)
        print(os.path.abspath(out))
        return 0
    make_file(case, ids, out)
    print("[mediawizard-progress] 100 100 NA 0 1 finished")
    print(os.path.abspath(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
