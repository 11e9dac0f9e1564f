#!/usr/bin/env bash
# Today's presets at full size: every preset after a format's older ones (and every preset of the
# formats added since) converts the sources of its class, each output checked with ffprobe:
#
#   pictures: a phone's clip, 3840x2160 at 60 fps in HEVC 10-bit PQ with HDR10 metadata, stored
#             sideways (a quarter-turn display matrix), 6 channels at 96 kHz; and a 1920x1080 screen
#             recording with a variable rate (4 of every 10 pictures at 30 fps)
#   sound:    a 6-channel 96 kHz WAV
#
# Checked: container, codecs, profile, pixel format, size inside the preset's box and upright
# (portrait, aspect kept, even sides), frame rate at most the peak, colour (10-bit outputs keep
# PQ/BT.2020, 8-bit ones are tone-mapped to BT.709), channels and sample rate, duration within
# 0.2 s. Prints one line per conversion and the failures; exits 1 when any failed.
# LENGTH=s sets the sources' length (2 by default; the 4K encodes dominate the time).
# Usage: bench/todays_presets_check.sh [BUILD]
set -euo pipefail

. "$(dirname "$0")/lib.sh"
bench_setup todays "${1:-build}"
LENGTH=${LENGTH:-2}

make_fixture() { # file, ffmpeg arguments...
  local f=$1; shift
  [ -s "$f" ] || ffmpeg -nostdin -v error -y "$@" "$f"
}
STORED="$MEDIA/phone-stored-$LENGTH.mp4"
PHONE="$MEDIA/phone-$LENGTH.mp4"
SCREEN="$MEDIA/screen-$LENGTH.mkv"
WAV="$MEDIA/six-$LENGTH.wav"
make_fixture "$STORED" -f lavfi -i "testsrc2=size=3840x2160:rate=60:duration=$LENGTH" \
  -f lavfi -i "sine=frequency=440:sample_rate=96000:duration=$LENGTH" -af aformat=channel_layouts=5.1 \
  -c:v libx265 -preset ultrafast -pix_fmt yuv420p10le -color_primaries bt2020 -color_trc smpte2084 \
  -colorspace bt2020nc -x265-params "log-level=error:hdr10=1:master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(10000000,50):max-cll=1000,400" \
  -c:a aac -shortest
# The muxer writes the "rotate" tag as a display matrix only when the stream is copied.
make_fixture "$PHONE" -i "$STORED" -c copy -metadata:s:v:0 rotate=90
make_fixture "$SCREEN" -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=$LENGTH" \
  -vf "select='lt(mod(n,10),4)'" -vsync vfr -c:v libx264 -preset ultrafast
make_fixture "$WAV" -f lavfi -i "sine=frequency=440:sample_rate=96000:duration=$LENGTH" \
  -af aformat=channel_layouts=5.1 -c:a pcm_s24le

"$CLI" presets --json >"$WORK/presets.json"
"$CLI" presets >"$WORK/presets.txt"
python3 - "$CLI" "$WORK" "$PHONE" "$SCREEN" "$WAV" <<'PY'
import json, re, subprocess, sys
cli, work, phone, screen, wav = sys.argv[1:6]
rows = json.load(open(work + "/presets.json"))
FIRST_TODAYS_FORMAT = {0: 9, 1: 8, 2: 8}  # MKV, TV, Opus: today's formats, after each class's older ones
CODEC = {"libx264": "h264", "libx265": "hevc", "libsvtav1": "av1", "libvpx-vp9": "vp9", "prores_ks": "prores",
         "ffv1": "ffv1", "aac": "aac", "libopus": "opus", "pcm_s16le": "pcm_s16le", "flac": "flac",
         "alac": "alac", "libmp3lame": "mp3"}
PROFILE = {("libx264", "main"): "Main", ("libx264", "high"): "High", ("libx265", "main10"): "Main 10",
           ("prores_ks", "standard"): "Standard", ("prores_ks", "hq"): "HQ", ("prores_ks", "proxy"): "Proxy"}
FORMAT = {".mp4": "mp4", ".mov": "mov", ".mkv": "matroska", ".webm": "webm", ".mp3": "mp3", ".m4a": "m4a",
          ".flac": "flac", ".opus": "ogg"}
RATES = {"libmp3lame": [8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000],
         "libopus": [8000, 12000, 16000, 24000, 48000]}

# Where each older format's today's presets start: the row after the listing's heading.
first_today, current, heading = {}, None, False
for line in open(work + "/presets.txt"):
    m = re.match(r"^\S.* (\d+) / .* (\d+) \(", line)
    if m:
        current, heading = (int(m.group(1)), int(m.group(2))), False
    elif "-- Today's" in line:
        heading = True
    elif heading and (m := re.match(r"^\s+\*?\s*(\d+)\s", line)):
        first_today[current], heading = int(m.group(1)), False

def todays(r):
    key = (r["class"], r["format"])
    return r["format"] >= FIRST_TODAYS_FORMAT[r["class"]] or r["index"] >= first_today.get(key, 1 << 30)

def num(text):
    n, _, d = str(text).partition("/")
    d = float(d or 1)
    return float(n) / d if d else 0.0

def probe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-print_format", "json", "-show_format", "-show_streams", path],
                         capture_output=True, text=True).stdout
    j = json.loads(out or "{}")
    v = next((s for s in j.get("streams", []) if s["codec_type"] == "video"), None)
    a = next((s for s in j.get("streams", []) if s["codec_type"] == "audio"), None)
    return j.get("format", {}), v, a

def closest(encoder, wanted):
    rates = RATES.get(encoder)
    return min(rates, key=lambda x: abs(x - wanted)) if rates else wanted

def check_picture(o, v, source, problems):
    enc = o.get("VideoCodec", "")
    if v is None:
        return problems.append("no video")
    if v.get("codec_name") != CODEC.get(enc):
        problems.append("video codec %s" % v.get("codec_name"))
    want = PROFILE.get((enc, o.get("VideoProfile", "")))
    if want and v.get("profile") != want:
        problems.append("profile %s" % v.get("profile"))
    pix = o.get("PixelFormat") or ("yuv420p10le" if source == phone else "yuv420p")
    if v.get("pix_fmt") != pix:
        problems.append("pixel format %s" % v.get("pix_fmt"))
    w, h = v.get("width", 0), v.get("height", 0)
    bw, bh = map(int, o.get("FrameBox", "100000x100000").split("x"))
    sw, sh = (2160, 3840) if source == phone else (1920, 1080)  # upright
    if w > bw or h > bh or w % 2 or h % 2 or abs(w / h - sw / sh) > 0.01 * sw / sh or (w > sw or h > sh):
        problems.append("size %dx%d (box %dx%d)" % (w, h, bw, bh))
    if "rotation" in json.dumps(v.get("side_data_list", [])):
        problems.append("display matrix left")
    peak = num(o.get("PeakFrameRate", "1000"))
    if num(v.get("avg_frame_rate", "0")) > peak + 0.01:
        problems.append("rate %s above %s" % (v.get("avg_frame_rate"), peak))
    if source == phone:
        deep = "10" in pix
        trc, pri = v.get("color_transfer"), v.get("color_primaries")
        if (deep and (trc, pri) != ("smpte2084", "bt2020")) or (not deep and (trc, pri) != ("bt709", "bt709")):
            problems.append("colour %s/%s" % (pri, trc))

cases = []
for r in rows:
    if not todays(r):
        continue
    for source in ((wav,) if r["class"] == 2 else (phone, screen)):
        cases.append((r, source))
failed = 0
for n, (r, source) in enumerate(cases):
    o = r["options"]
    out = "%s/out%d" % (work, n)
    run = subprocess.run([cli, "convert", "--class", r["className"], "--format", r["formatName"], "--preset",
                          str(r["index"]), "--output", out, source], capture_output=True, text=True)
    problems = []
    files = subprocess.run(["sh", "-c", "ls %s/* 2>/dev/null" % out], capture_output=True, text=True).stdout.split()
    if run.returncode != 0 or not files:
        said = (run.stdout + run.stderr).strip().splitlines()
        problems.append("did not convert" + (": " + said[-1] if said else ""))
    else:
        fmt, v, a = probe(files[0])
        if FORMAT.get(r["extension"], "?") not in fmt.get("format_name", ""):
            problems.append("container %s" % fmt.get("format_name"))
        if abs(float(fmt.get("duration", 0)) - float(probe(source)[0].get("duration", 0))) > 0.2:
            problems.append("duration %s" % fmt.get("duration"))
        if r["class"] == 2:
            if v is not None:
                problems.append("a picture stream")
        else:
            check_picture(o, v, source, problems)
        enc = o.get("AudioCodec", "")
        if source != screen:
            if a is None:
                problems.append("no audio")
            else:
                if enc and a.get("codec_name") != CODEC.get(enc):
                    problems.append("audio codec %s" % a.get("codec_name"))
                if a.get("channels") != o.get("AudioChannels", 6):
                    problems.append("channels %s" % a.get("channels"))
                if int(a.get("sample_rate", 0)) != closest(enc, o.get("AudioSampleRate", 96000)):
                    problems.append("sample rate %s" % a.get("sample_rate"))
        subprocess.run(["rm", "-rf", out])
    failed += bool(problems)
    print("%-5s %s %2d/%-2d %-60s %s" % ("ok" if not problems else "FAIL", r["className"][:1], r["format"], r["index"],
                                         r["text"][:60], "; ".join(problems) or source.rsplit("/", 1)[-1]), flush=True)
print("%d conversions, %d failed" % (len(cases), failed))
sys.exit(1 if failed else 0)
PY
