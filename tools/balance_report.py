#!/usr/bin/python3
"""The balance report: an HTML page with the plots a designer reads, from slapduel-balance's
matches.csv (one row a match, ordered by career then match).

    balance_report.py MATCHES.csv [MORE.csv ...] OUTDIR

writes OUTDIR/report.html and its PNG plots beside it. Several CSVs are the shares of one
run (--shard K/N) in order: the first has the header, the others may have it or not. The
run's metadata (matches.json beside the first CSV) goes on the page. The page fetches
nothing: it opens as it is.

    balance_report.py --compare OUT.png watched=A/matches.csv skipped=B/matches.csv

draws several runs' median levels reached in one plot.

The files are read row by row and folded into counts as they go, so memory grows with the
number of careers' groups and levels, not with the rows: two million rows take a few tens
of megabytes. Rates carry Wilson 95 % intervals, medians bootstrap 95 % intervals.
"""

import csv
import html
import json
import math
import sys
from collections import Counter, defaultdict
from pathlib import Path

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402  (matplotlib's own dependency)
from matplotlib.ticker import MaxNLocator  # noqa: E402

CONTRACT = ("career,seed,skill,policy,level,attempt,winner,slaps,match_seconds,coins_before,"
            "coins_after,health,slap_power,ads_watched").split(",")
LATER = ("first,opponent_health,band0,band1,band2,band3,band4,band5,point,end").split(",")
POLICY_ORDER = ["none", "health", "power", "alternate", "any"]
DPI = 80
Z = 1.959964  # two-sided 95 %
BOOTSTRAP = 1000


class BadCsv(Exception):
    pass


# ---- statistics ----------------------------------------------------------------------------

def wilson(k, n):
    """The Wilson 95 % interval of a rate of k in n: (low, high); (0, 1) for n = 0."""
    if n == 0:
        return 0.0, 1.0
    p = k / n
    d = 1 + Z * Z / n
    centre = (p + Z * Z / (2 * n)) / d
    half = Z * math.sqrt(p * (1 - p) / n + Z * Z / (4 * n * n)) / d
    return max(0.0, centre - half), min(1.0, centre + half)


def median_of_counts(counts):
    """The median of integer values given as a Counter."""
    n = sum(counts.values())
    if n == 0:
        return float("nan")
    lo, hi = (n - 1) // 2, n // 2
    seen, a, b = 0, None, None
    for v in sorted(counts):
        seen += counts[v]
        if a is None and seen > lo:
            a = v
        if seen > hi:
            b = v
            break
    return (a + b) / 2


def bootstrap_medians(counts, rng):
    """BOOTSTRAP medians of resamples of the values in `counts` (an array)."""
    values = np.array(sorted(counts), dtype=float)
    weights = np.array([counts[v] for v in sorted(counts)], dtype=float)
    n = int(weights.sum())
    draws = rng.multinomial(n, weights / n, size=BOOTSTRAP)
    cum = np.cumsum(draws, axis=1)
    lo = np.argmax(cum > (n - 1) // 2, axis=1)
    hi = np.argmax(cum > n // 2, axis=1)
    return (values[lo] + values[hi]) / 2


def median_interval(counts, rng):
    if not counts:
        return float("nan"), float("nan")
    m = bootstrap_medians(counts, rng)
    return float(np.percentile(m, 2.5)), float(np.percentile(m, 97.5))


# ---- reading -------------------------------------------------------------------------------

class Group:
    """Everything the page says about one point, skill and policy, folded from its careers."""

    def __init__(self):
        self.careers = 0
        self.completed = 0
        self.failed = 0
        self.last_level = Counter()          # level a career ended at -> careers
        self.gave_up_at = Counter()
        self.first_try = defaultdict(lambda: [0, 0])   # level -> [won, played] on a first attempt
        self.by_toss = defaultdict(lambda: [0, 0, 0, 0])  # level -> [won first, played first, won second, ...]
        self.matches_before = defaultdict(Counter)  # level -> matches before it -> careers
        self.coins_at = defaultdict(lambda: [0, 0])   # level -> [sum of coins on reaching it, careers]
        self.seconds = defaultdict(lambda: [0.0, 0])  # level -> [sum, matches]
        self.bands = defaultdict(lambda: [0] * 6)     # level -> the player's slaps by band
        self.matches = 0
        self.ads = 0


class Run:
    def __init__(self):
        self.groups = defaultdict(Group)  # (point, skill, policy) -> Group
        self.points = []   # in the order met
        self.rows = 0
        self.has_later = False


def fold_career(run, key, ms):
    g = run.groups[key]
    g.careers += 1
    last = ms[-1]
    end = last.get("end", "")
    if end.startswith("failed"):
        g.failed += 1
    completed = end == "completed" if end else last["winner"] == "player"
    g.completed += completed
    g.last_level[last["level"]] += 1
    if not completed:
        g.gave_up_at[last["level"]] += 1
    seen = set()
    for n, m in enumerate(ms):
        if m["winner"] == "none":
            continue
        won = m["winner"] == "player"
        lv = m["level"]
        g.matches += 1
        g.ads += m["ads_watched"]
        if lv not in seen:
            seen.add(lv)
            g.matches_before[lv][n] += 1
            c = g.coins_at[lv]
            c[0] += m["coins_before"]
            c[1] += 1
        if m["attempt"] == 1:
            f = g.first_try[lv]
            f[0] += won
            f[1] += 1
        s = g.seconds[lv]
        s[0] += m["match_seconds"]
        s[1] += 1
        if "first" in m:
            t = g.by_toss[lv]
            i = 0 if m["first"] == "player" else 2
            t[i] += won
            t[i + 1] += 1
            b = g.bands[lv]
            for k in range(6):
                b[k] += m[f"band{k}"]


INTS = ("career", "level", "attempt", "slaps", "coins_before", "coins_after", "health", "slap_power",
        "ads_watched")


def read_into(run, paths):
    """Folds the files, the shares of one run in order, into `run`, career by career."""
    columns = None
    career, key, ms = None, None, []
    for i, path in enumerate(paths):
        with open(path, newline="") as f:
            reader = csv.reader(f)
            for n, row in enumerate(reader, start=1):
                if n == 1 and row[:len(CONTRACT)] == CONTRACT:
                    if columns is not None and row != columns:
                        raise BadCsv(f"{path}: its header is not the first file's")
                    columns = row
                    continue
                if columns is None:
                    raise BadCsv(f"{path}: the header does not start with {','.join(CONTRACT)}")
                if len(row) != len(columns):
                    raise BadCsv(f"{path}:{n}: {len(row)} fields, not {len(columns)}")
                m = dict(zip(columns, row))
                try:
                    for k in INTS:
                        m[k] = int(m[k])
                    m["skill"] = float(m["skill"])
                    m["match_seconds"] = float(m["match_seconds"])
                    if "band0" in m:
                        for k in range(6):
                            m[f"band{k}"] = int(m[f"band{k}"])
                except ValueError as e:
                    raise BadCsv(f"{path}:{n}: {e}") from None
                if m["winner"] not in ("player", "enemy", "none"):
                    raise BadCsv(f"{path}:{n}: winner is {m['winner']!r}, not player, enemy or none")
                if m["career"] != career:
                    if ms:
                        fold_career(run, key, ms)
                    career, ms = m["career"], []
                    key = (m.get("point", ""), m["skill"], m["policy"])
                    if key[0] not in run.points:
                        run.points.append(key[0])
                ms.append(m)
                run.rows += 1
    if ms:
        fold_career(run, key, ms)
    run.has_later = columns is not None and "first" in columns
    return run


def read_run(paths):
    return read_into(Run(), [Path(p) for p in paths])


def metadata_beside(path):
    meta = Path(path).with_name("matches.json")
    try:
        return json.loads(meta.read_text(encoding="utf-8"))
    except (OSError, ValueError):
        return None


# ---- the plots -----------------------------------------------------------------------------

def skill_label(s):
    return f"skill {s:g}"


def ordered(values, order):
    return [p for p in order if p in values] + sorted(set(values) - set(order))


def colours(skills):
    cmap = plt.get_cmap("viridis")
    n = max(len(skills) - 1, 1)
    return {s: cmap(0.85 * i / n) for i, s in enumerate(skills)}


def panels(n, title, height=3.2, width=3.3):
    cols = min(n, 5)
    rows = (n + cols - 1) // cols
    fig, axes = plt.subplots(rows, cols, figsize=(width * cols + 1.2, height * rows + 0.8), sharey=True,
                             squeeze=False)
    fig.suptitle(title)
    flat = [a for row in axes for a in row]
    for a in flat[n:]:
        a.set_visible(False)
    return fig, flat[:n]


def save(fig, out, name):
    if not fig.legends:
        fig.tight_layout()
    # A legend below the panels is kept whole.
    fig.savefig(out / name, dpi=DPI, bbox_inches="tight")
    plt.close(fig)
    return name


def legend_outside(fig, axes):
    handles, labels = axes[0].get_legend_handles_labels()
    if handles:
        fig.tight_layout()
        fig.legend(handles, labels, loc="upper center", ncol=min(len(labels), 6), fontsize="small",
                   bbox_to_anchor=(0.5, 0.0))


def per_policy(run, point, skills, policies, colour, title, ylabel, line, rate=False):
    """One panel a policy, one line a skill; line(group) -> (xs, ys, lows, highs or None)."""
    fig, axes = panels(len(policies), title)
    for ax, policy in zip(axes, policies):
        for s in skills:
            g = run.groups.get((point, s, policy))
            if not g:
                continue
            xs, ys, lo, hi = line(g)
            if not xs:
                continue
            ax.plot(xs, ys, marker=".", markersize=4, color=colour[s], label=skill_label(s))
            if lo is not None:
                ax.fill_between(xs, lo, hi, color=colour[s], alpha=0.18, linewidth=0)
        ax.set_title(f"policy {policy}")
        ax.set_xlabel("level")
        ax.xaxis.set_major_locator(MaxNLocator(integer=True))
        if rate:
            ax.set_ylim(-0.03, 1.03)
        ax.grid(alpha=0.3)
    axes[0].set_ylabel(ylabel)
    legend_outside(fig, axes)
    return fig


def first_try_rate(g, least=1):
    levels = sorted(l for l, (w, n) in g.first_try.items() if n >= least)
    ys, lo, hi = [], [], []
    for l in levels:
        w, n = g.first_try[l]
        ys.append(w / n)
        a, b = wilson(w, n)
        lo.append(a)
        hi.append(b)
    return levels, ys, lo, hi


def still_playing(top):
    def line(g):
        levels = list(range(1, top + 1))
        ys, lo, hi = [], [], []
        for l in levels:
            k = sum(c for lv, c in g.last_level.items() if lv >= l)
            ys.append(k / g.careers)
            a, b = wilson(k, g.careers)
            lo.append(a)
            hi.append(b)
        return levels, ys, lo, hi
    return line


def matches_before(g):
    levels = sorted(g.matches_before)
    return levels, [median_of_counts(g.matches_before[l]) for l in levels], None, None


def coins_at(g):
    levels = sorted(g.coins_at)
    return levels, [g.coins_at[l][0] / g.coins_at[l][1] for l in levels], None, None


def seconds_at(g):
    levels = sorted(g.seconds)
    return levels, [g.seconds[l][0] / g.seconds[l][1] for l in levels], None, None


def band_mean(g):
    levels = sorted(l for l in g.bands if sum(g.bands[l]) > 0)
    return levels, [sum(k * v for k, v in enumerate(g.bands[l])) / sum(g.bands[l]) for l in levels], None, None


def plot_stuck(runs, out, name, title, rng):
    """runs: [(label, run, point)]; the median level reached by skill, a line a policy and run, with
    bootstrap intervals as error bars, each line a little to the side so none hides another."""
    fig, ax = plt.subplots(figsize=(9.6, 4.4))
    ax.set_title(title)
    cmap = plt.get_cmap("tab10")
    styles = ["-", "--", ":", "-."]
    markers = ["o", "s", "^", "D", "v"]
    policies = ordered({k[2] for _, run, _ in runs for k in run.groups}, POLICY_ORDER)
    lines = len(runs) * len(policies)
    for r, (label, run, point) in enumerate(runs):
        skills = sorted({k[1] for k in run.groups if k[0] == point})
        gap = min(skills[i + 1] - skills[i] for i in range(len(skills) - 1)) if len(skills) > 1 else 0.1
        for i, policy in enumerate(policies):
            xs, ys, err = [], [], [[], []]
            for s in skills:
                g = run.groups.get((point, s, policy))
                if not g:
                    continue
                m = median_of_counts(g.last_level)
                lo, hi = median_interval(g.last_level, rng)
                shift = (r * len(policies) + i - (lines - 1) / 2) * gap * 0.5 / max(lines, 1)
                xs.append(s + shift)
                ys.append(m)
                err[0].append(max(m - lo, 0))
                err[1].append(max(hi - m, 0))
            name_of = f"{policy}, {label}" if label else policy
            ax.errorbar(xs, ys, yerr=err, marker=markers[i % len(markers)], markersize=4, capsize=2,
                        linestyle=styles[r % len(styles)], color=cmap(i), label=name_of)
    ax.set_xlabel("skill")
    ax.set_ylabel("median level reached")
    ax.grid(alpha=0.3)
    ax.legend(fontsize="small", loc="upper left", bbox_to_anchor=(1.01, 1.0))
    return save(fig, out, name)


def plot_toss(run, point, skills, out):
    """Win rate on first attempts, by who slapped first, all policies together."""
    fig, axes = panels(len(skills), "Who slaps first: win rate of first attempts by the toss (95 % intervals)",
                       width=3.0)
    for ax, s in zip(axes, skills):
        pooled = defaultdict(lambda: [0, 0, 0, 0])
        for (p, sk, _), g in run.groups.items():
            if p == point and sk == s:
                for l, t in g.by_toss.items():
                    for k in range(4):
                        pooled[l][k] += t[k]
        levels = sorted(pooled)
        for i, (label, colour) in enumerate((("player first", "tab:green"), ("opponent first", "tab:red"))):
            xs = [l for l in levels if pooled[l][2 * i + 1] > 0]
            ys = [pooled[l][2 * i] / pooled[l][2 * i + 1] for l in xs]
            ci = [wilson(pooled[l][2 * i], pooled[l][2 * i + 1]) for l in xs]
            ax.plot(xs, ys, marker=".", color=colour, label=label)
            ax.fill_between(xs, [c[0] for c in ci], [c[1] for c in ci], color=colour, alpha=0.18, linewidth=0)
        ax.set_title(skill_label(s))
        ax.set_xlabel("level")
        ax.set_ylim(-0.03, 1.03)
        ax.grid(alpha=0.3)
    axes[0].set_ylabel("matches won")
    legend_outside(fig, axes)
    return save(fig, out, "toss.png")


def point_ticks(points):
    """Tick labels for the points and an axis label: the values alone when one rule is swept."""
    names = {tuple(item.split("=")[0] for item in p.split()) for p in points}
    if len(names) == 1 and len(next(iter(names))) == 1:
        return [p.split("=", 1)[1] for p in points], next(iter(names))[0]
    return [p.replace(" ", "\n") for p in points], "sweep point"


def plot_sweep(run, skills, policies, out, rng):
    """A column a policy: the share of careers completed (Wilson intervals) and the median level
    reached (bootstrap intervals) at each sweep point, a line a skill."""
    cols = len(policies)
    fig, axes = plt.subplots(2, cols, figsize=(3.8 * cols + 1.2, 7.0), sharey="row", squeeze=False)
    fig.suptitle("The sweep: what each point does to careers (95 % intervals)")
    colour = colours(skills)
    xs = list(range(len(run.points)))
    ticks, xlabel = point_ticks(run.points)
    for col, policy in enumerate(policies):
        top, bottom = axes[0][col], axes[1][col]
        for k, s in enumerate(skills):
            # Each skill a little to the side, so that equal values do not hide each other.
            at = [x + (k - (len(skills) - 1) / 2) * 0.06 for x in xs]
            rate, rerr, med, merr = [], [[], []], [], [[], []]
            for point in run.points:
                g = run.groups.get((point, s, policy))
                if not g:
                    rate.append(float("nan"))
                    med.append(float("nan"))
                    for e in (rerr, merr):
                        e[0].append(0)
                        e[1].append(0)
                    continue
                r = g.completed / g.careers
                lo, hi = wilson(g.completed, g.careers)
                rate.append(r)
                rerr[0].append(r - lo)
                rerr[1].append(hi - r)
                m = median_of_counts(g.last_level)
                lo, hi = median_interval(g.last_level, rng)
                med.append(m)
                merr[0].append(max(m - lo, 0))
                merr[1].append(max(hi - m, 0))
            top.errorbar(at, rate, yerr=rerr, marker="o", markersize=4, capsize=2, color=colour[s],
                         label=skill_label(s))
            bottom.errorbar(at, med, yerr=merr, marker="o", markersize=4, capsize=2, color=colour[s])
        top.set_title(f"policy {policy}")
        top.set_ylim(-0.03, 1.03)
        for ax in (top, bottom):
            ax.set_xticks(xs)
            ax.set_xticklabels(ticks, fontsize="small")
            ax.grid(alpha=0.3)
        bottom.set_xlabel(xlabel)
    axes[0][0].set_ylabel("careers completed")
    axes[1][0].set_ylabel("median level reached")
    legend_outside(fig, axes[0])
    return save(fig, out, "sweep.png")


# ---- the page ------------------------------------------------------------------------------

def completion(g):
    lo, hi = wilson(g.completed, g.careers)
    return f"{100 * g.completed / g.careers:.0f} % ({100 * lo:.0f}-{100 * hi:.0f})"


def summary_rows(run, point, skills, policies, rng):
    rows = []
    for s in skills:
        for policy in policies:
            g = run.groups.get((point, s, policy))
            if not g:
                continue
            m = median_of_counts(g.last_level)
            lo, hi = median_interval(g.last_level, rng)
            toss = ""
            won_first = sum(t[0] for t in g.by_toss.values())
            n_first = sum(t[1] for t in g.by_toss.values())
            won_second = sum(t[2] for t in g.by_toss.values())
            n_second = sum(t[3] for t in g.by_toss.values())
            if n_first and n_second:
                toss = f"{100 * won_first / n_first:.0f} % / {100 * won_second / n_second:.0f} %"
            rows.append([
                f"{s:g}", policy, str(g.careers), completion(g),
                f"{median_of_counts(g.gave_up_at):g}" if g.gave_up_at else "-",
                f"{m:g} ({lo:g}-{hi:g})",
                f"{g.matches / g.careers:.1f}", f"{g.ads / g.careers:.1f}", toss, str(g.failed),
            ])
    return rows


def differences(run, skills, policies, rng):
    """Each point against the first: completion (Wilson intervals apart or not) and the median
    level reached (a bootstrap interval of the difference that leaves out 0 or not)."""
    base = run.points[0]
    rows = []
    for point in run.points[1:]:
        for s in skills:
            for policy in policies:
                a, b = run.groups.get((base, s, policy)), run.groups.get((point, s, policy))
                if not a or not b:
                    continue
                la, ha = wilson(a.completed, a.careers)
                lb, hb = wilson(b.completed, b.careers)
                rate_beyond = hb < la or lb > ha
                da = bootstrap_medians(a.last_level, rng)
                db = bootstrap_medians(b.last_level, rng)
                diff = db - da
                lo, hi = np.percentile(diff, 2.5), np.percentile(diff, 97.5)
                med = median_of_counts(b.last_level) - median_of_counts(a.last_level)
                level_beyond = lo > 0 or hi < 0
                rows.append([point, f"{s:g}", policy, completion(a), completion(b),
                             "yes" if rate_beyond else "no", f"{med:+g} ({lo:+g} to {hi:+g})",
                             "yes" if level_beyond else "no"])
    return rows


def table(head, rows):
    th = "".join(f"<th>{html.escape(h)}</th>" for h in head)
    body = "\n".join("<tr>" + "".join(f"<td>{html.escape(v)}</td>" for v in r) + "</tr>" for r in rows)
    return f"<table>\n<thead><tr>{th}</tr></thead>\n<tbody>\n{body}\n</tbody>\n</table>"


PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Slap Duel balance report</title>
<style>
body {{ font-family: sans-serif; margin: 1.5em auto; max-width: 80em; padding: 0 1em; color: #222; }}
table {{ border-collapse: collapse; margin: 1em 0; }}
th, td {{ border: 1px solid #ccc; padding: 0.25em 0.6em; text-align: right; }}
th {{ background: #eee; }}
td:nth-child(2) {{ text-align: left; }}
figure {{ margin: 1.5em 0; }}
img {{ max-width: 100%; height: auto; }}
figcaption {{ color: #555; max-width: 60em; }}
dl {{ display: grid; grid-template-columns: max-content auto; gap: 0.2em 1em; }}
dt {{ font-weight: bold; }} dd {{ margin: 0; font-family: monospace; }}
</style>
</head>
<body>
<h1>Slap Duel balance report</h1>
<p>{summary}</p>
{meta}
{tables}
{figures}
</body>
</html>
"""

CAPTIONS = {
    "stuck.png": "Half the careers of a skill and policy got no further than this level (a career that "
                 "completed counts as reaching its last level). The bars are 95 % bootstrap intervals of the "
                 "median; the lines stand a little apart so that none hides another.",
    "give_up.png": "The share of careers that reach each level, with its 95 % interval. A career gives up at the "
                   "level where it lost every allowed retry; a flat line to the right end means the careers "
                   "completed.",
    "win_rate.png": "The share of first attempts won at each level, with its 95 % Wilson interval: retries, "
                    "which meet the same opponent after upgrades, are left out.",
    "toss.png": "First attempts won at each level when the player slapped first and when the opponent did: the "
                "gap between the lines is what the coin toss decides.",
    "bands.png": "The mean strength index (0 to 5) of the player's slaps at each level: the meter speeds up "
                 "every level, so the same timing error lands further from the middle.",
    "matches_to_level.png": "How many matches a career took before its first match at each level, among the "
                            "careers that got there (median).",
    "coins_by_level.png": "The mean coin balance as a career starts each level for the first time.",
    "match_length.png": "Mean game seconds from the match scene's load to the knockout, the toss included.",
    "sweep.png": "The share of careers completed (95 % Wilson intervals) and the median level reached (95 % "
                 "bootstrap intervals) at each point of the sweep. The table above says which differences from the "
                 "first point are beyond noise.",
}


def meta_html(meta, rows):
    if not meta:
        return ""
    keep = ["version", "seed", "careers", "careersInAll", "levels", "retries", "skills", "policies", "ads",
            "adFill", "dt", "player", "shard", "career", "fromSettings", "rulesFile", "rulesHash", "sweep"]
    items = "".join(f"<dt>{html.escape(k)}</dt><dd>{html.escape(json.dumps(meta[k]))}</dd>" for k in keep
                    if k in meta)
    rules = ", ".join(f"{k} {v}" for k, v in meta.get("rules", {}).items())
    return (f"<h2>The run</h2>\n<dl>{items}<dt>rows read</dt><dd>{rows}</dd></dl>\n"
            f"<p>Rule numbers: {html.escape(rules)}.</p>")


def write_report(paths, out):
    out.mkdir(parents=True, exist_ok=True)
    rng = np.random.default_rng(1)
    run = read_run(paths)
    meta = metadata_beside(paths[0])
    images, tables = [], []
    if run.groups:
        skills = sorted({k[1] for k in run.groups})
        policies = ordered({k[2] for k in run.groups}, POLICY_ORDER)
        colour = colours(skills)
        point = run.points[0]
        top = max(max(g.last_level) for g in run.groups.values())
        suffix = f" (point {point})" if point else ""
        images.append(plot_stuck([("", run, point)], out, "stuck.png",
                                 "Where careers get stuck: the median level reached" + suffix, rng))
        fig = per_policy(run, point, skills, policies, colour, "Careers still playing at each level" + suffix,
                         "careers reaching it", still_playing(top), rate=True)
        images.append(save(fig, out, "give_up.png"))
        fig = per_policy(run, point, skills, policies, colour, "Win rate of first attempts by level" + suffix,
                         "first attempts won", first_try_rate, rate=True)
        images.append(save(fig, out, "win_rate.png"))
        if run.has_later:
            images.append(plot_toss(run, point, skills, out))
            fig = per_policy(run, point, skills, policies, colour, "The player's mean slap strength by level",
                             "strength index", band_mean)
            images.append(save(fig, out, "bands.png"))
        fig = per_policy(run, point, skills, policies, colour, "Matches played before reaching each level",
                         "matches before it", matches_before)
        images.append(save(fig, out, "matches_to_level.png"))
        fig = per_policy(run, point, skills, policies, colour, "Coins on reaching each level", "coins",
                         coins_at)
        images.append(save(fig, out, "coins_by_level.png"))
        fig = per_policy(run, point, skills, policies, colour, "Match length by level", "game seconds",
                         seconds_at)
        images.append(save(fig, out, "match_length.png"))
        head = ["skill", "policy", "careers", "completed (95 %)", "median level given up at",
                "median last level (95 %)", "matches a career", "ads a career", "won first / second",
                "could not finish"]
        for p in run.points:
            title = f"Careers by skill and policy, point {p}" if p else "Careers by skill and policy"
            tables.append(f"<h2>{html.escape(title)}</h2>\n" + table(head, summary_rows(run, p, skills, policies,
                                                                                         rng)))
        if len(run.points) > 1:
            images.append(plot_sweep(run, skills, policies, out, rng))
            tables.append(f"<h2>Against the first point ({html.escape(run.points[0])})</h2>\n" + table(
                ["point", "skill", "policy", "completed there", "completed here", "beyond noise",
                 "median level, difference (95 %)", "beyond noise"], differences(run, skills, policies, rng)))
        careers = sum(g.careers for g in run.groups.values())
        summary = (f"{careers} careers, {run.rows} rows; skills {', '.join(f'{s:g}' for s in skills)}; policies "
                   f"{', '.join(policies)}; levels up to {top}"
                   + (f"; {len(run.points)} sweep points" if len(run.points) > 1 else "") + ".")
    else:
        summary = "No matches in the file."
    figures = "\n".join(
        f'<figure><img src="{name}" alt="{html.escape(CAPTIONS[name])}">'
        f"<figcaption>{html.escape(CAPTIONS[name])}</figcaption></figure>" for name in images)
    (out / "report.html").write_text(PAGE.format(summary=html.escape(summary), meta=meta_html(meta, run.rows),
                                                 tables="\n".join(tables), figures=figures), encoding="utf-8")


def write_comparison(png, labelled):
    runs = []
    for item in labelled:
        label, _, path = item.partition("=")
        run = read_run([path])
        runs.append((label, run, run.points[0] if run.points else ""))
    png = Path(png)
    png.parent.mkdir(parents=True, exist_ok=True)
    plot_stuck(runs, png.parent, png.name, "Median level reached, by skill and policy", np.random.default_rng(1))


USAGE = """usage: balance_report.py MATCHES.csv [MORE.csv ...] OUTDIR
       balance_report.py --compare OUT.png LABEL=MATCHES.csv LABEL=MATCHES.csv...
The first form takes the shares of one run in order (the first with the header). The
second draws the runs' median levels reached in one plot (a run with the rewarded ad
watched against one without it, say)."""


def main(argv):
    try:
        if len(argv) >= 4 and argv[1] == "--compare":
            write_comparison(argv[2], argv[3:])
        elif len(argv) >= 3 and not argv[1].startswith("-"):
            write_report(argv[1:-1], Path(argv[-1]))
        else:
            print(USAGE, file=sys.stderr)
            return 2
    except (OSError, BadCsv) as e:
        print(f"balance_report.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
