#!/usr/bin/python3
"""The balance report: an HTML page with the plots a designer reads, from slapduel-balance's
matches.csv (one row a match, ordered by career then match).

    balance_report.py DIR/matches.csv DIR

writes DIR/report.html and, beside it, stuck.png, give_up.png, win_rate.png,
matches_to_level.png, career_coins.png and match_length.png. The page fetches nothing: it
opens as it is.

    balance_report.py --compare OUT.png watched=A/matches.csv skipped=B/matches.csv

draws several runs' median levels reached in one plot.

A career ends on a win only when it has won its last level; one that ends on a loss gave
up at the level of that loss.
"""

import csv
import html
import statistics
import sys
from collections import defaultdict
from pathlib import Path

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.ticker import MaxNLocator  # noqa: E402

COLUMNS = ("career,seed,skill,policy,level,attempt,winner,slaps,match_seconds,coins_before,"
           "coins_after,health,slap_power,ads_watched").split(",")
POLICY_ORDER = ["none", "health", "power", "alternate", "any"]
DPI = 72


class BadCsv(Exception):
    pass


def read_matches(path):
    with open(path, newline="") as f:
        reader = csv.reader(f)
        header = next(reader, None)
        if header != COLUMNS:
            raise BadCsv(f"{path}: the header is not {','.join(COLUMNS)}")
        matches = []
        for n, row in enumerate(reader, start=2):
            if len(row) != len(COLUMNS):
                raise BadCsv(f"{path}:{n}: {len(row)} fields, not {len(COLUMNS)}")
            m = dict(zip(COLUMNS, row))
            try:
                for k in ("career", "level", "attempt", "slaps", "coins_before", "coins_after", "health",
                          "slap_power", "ads_watched"):
                    m[k] = int(m[k])
                m["skill"] = float(m["skill"])
                m["match_seconds"] = float(m["match_seconds"])
            except ValueError as e:
                raise BadCsv(f"{path}:{n}: {e}") from None
            if m["winner"] not in ("player", "enemy"):
                raise BadCsv(f"{path}:{n}: winner is {m['winner']!r}, not player or enemy")
            matches.append(m)
    return matches


def careers_of(matches):
    by = defaultdict(list)
    for m in matches:
        by[m["career"]].append(m)
    careers = []
    for index in sorted(by):
        ms = by[index]
        careers.append({
            "index": index,
            "skill": ms[0]["skill"],
            "policy": ms[0]["policy"],
            "matches": ms,
            "completed": ms[-1]["winner"] == "player",
            "last_level": ms[-1]["level"],
        })
    return careers


def ordered_policies(careers):
    seen = {c["policy"] for c in careers}
    return [p for p in POLICY_ORDER if p in seen] + sorted(seen - set(POLICY_ORDER))


def skill_label(s):
    return f"skill {s:g}"


def colours(skills):
    cmap = plt.get_cmap("viridis")
    n = max(len(skills) - 1, 1)
    return {s: cmap(0.85 * i / n) for i, s in enumerate(skills)}


def panels(n, title, height=3.0):
    cols = min(n, 5)
    rows = (n + cols - 1) // cols
    fig, axes = plt.subplots(rows, cols, figsize=(2.9 * cols + 0.6, height * rows + 0.5), sharey=True,
                             squeeze=False)
    fig.suptitle(title)
    flat = [a for row in axes for a in row]
    for a in flat[n:]:
        a.set_visible(False)
    return fig, flat[:n]


def save(fig, out, name):
    fig.tight_layout()
    fig.savefig(out / name, dpi=DPI)
    plt.close(fig)
    return name


def by_level(careers, value):
    """value(career) -> {level: number}; returns {level: [numbers]} over the careers."""
    out = defaultdict(list)
    for c in careers:
        for level, v in value(c).items():
            out[level].append(v)
    return out


# ---- the plots ---------------------------------------------------------------------------

def per_policy(careers, skills, policies, colour, title, ylabel, line, share=False):
    """One panel a policy, one line a skill: line(group) -> (xs, ys) for that skill's careers."""
    fig, axes = panels(len(policies), title)
    for ax, policy in zip(axes, policies):
        for s in skills:
            group = [c for c in careers if c["skill"] == s and c["policy"] == policy]
            if group:
                xs, ys = line(group)
                ax.plot(xs, ys, marker="" if share else ".", drawstyle="steps-post" if share else "default",
                        color=colour[s], label=skill_label(s))
        ax.set_title(f"policy {policy}")
        ax.set_xlabel("level")
        ax.xaxis.set_major_locator(MaxNLocator(integer=True))
        if share:
            ax.set_ylim(-0.03, 1.03)
        ax.grid(alpha=0.3)
    axes[0].set_ylabel(ylabel)
    axes[0].legend(fontsize="small")
    return fig


def win_rate(group):
    wins, played = defaultdict(int), defaultdict(int)
    for c in group:
        for m in c["matches"]:
            played[m["level"]] += 1
            wins[m["level"]] += m["winner"] == "player"
    levels = sorted(played)
    return levels, [wins[l] / played[l] for l in levels]


def matches_before_level(group):
    def first_match_at(c):
        seen = {}
        for n, m in enumerate(c["matches"]):
            seen.setdefault(m["level"], n)
        return seen

    at = by_level(group, first_match_at)
    levels = sorted(at)
    return levels, [statistics.median(at[l]) for l in levels]


def still_playing(top):
    def line(group):
        levels = list(range(1, top + 1))
        return levels, [sum(c["last_level"] >= l for c in group) / len(group) for l in levels]
    return line


def plot_win_rate(careers, skills, policies, colour, out):
    fig = per_policy(careers, skills, policies, colour, "Win rate by level (every attempt counts)", "matches won",
                     win_rate)
    for ax in fig.axes:
        ax.set_ylim(-0.03, 1.03)
    return save(fig, out, "win_rate.png")


def plot_matches_to_level(careers, skills, policies, colour, out):
    fig = per_policy(careers, skills, policies, colour,
                     "Matches played before reaching each level (median of those who reach it)", "matches before it",
                     matches_before_level)
    return save(fig, out, "matches_to_level.png")


def plot_give_up(careers, skills, policies, colour, out):
    top = max(c["last_level"] for c in careers)
    fig = per_policy(careers, skills, policies, colour,
                     "Careers still playing at each level (the drop is where they give up)", "careers reaching it",
                     still_playing(top), share=True)
    return save(fig, out, "give_up.png")


def plot_career_coins(careers, skills, policies, out):
    cols = len(skills)
    fig, axes = plt.subplots(2, cols, figsize=(3.2 * cols + 0.6, 5.6), sharex=True, squeeze=False)
    fig.suptitle("Coins and upgrades along a career (mean over the careers still playing)")
    cmap = plt.get_cmap("tab10")
    pcolour = {p: cmap(i) for i, p in enumerate(policies)}
    for col, s in enumerate(skills):
        coins_ax, up_ax = axes[0][col], axes[1][col]
        for policy in policies:
            group = [c for c in careers if c["skill"] == s and c["policy"] == policy]
            if not group:
                continue
            longest = max(len(c["matches"]) for c in group)
            xs = list(range(1, longest + 1))

            def mean_of(key):
                return [statistics.fmean(c["matches"][i][key] for c in group if len(c["matches"]) > i)
                        for i in range(longest)]

            coins_ax.plot(xs, mean_of("coins_after"), color=pcolour[policy], label=policy)
            up_ax.plot(xs, mean_of("health"), color=pcolour[policy], label=f"{policy}: health")
            up_ax.plot(xs, mean_of("slap_power"), color=pcolour[policy], linestyle="--")
        coins_ax.set_title(skill_label(s))
        coins_ax.grid(alpha=0.3)
        up_ax.grid(alpha=0.3)
        up_ax.set_xlabel("match of the career")
    axes[0][0].set_ylabel("coins after the match")
    axes[1][0].set_ylabel("full health (solid)\nslap power (dashed)")
    axes[0][0].legend(fontsize="small")
    return save(fig, out, "career_coins.png")


def median_seconds(group):
    at = defaultdict(list)
    for c in group:
        for m in c["matches"]:
            at[m["level"]].append(m["match_seconds"])
    levels = sorted(at)
    return levels, [statistics.median(at[l]) for l in levels]


def plot_match_length(careers, skills, policies, colour, out):
    fig = per_policy(careers, skills, policies, colour, "Match length by level (median game seconds, load to knockout)",
                     "seconds", median_seconds)
    return save(fig, out, "match_length.png")


def plot_stuck(runs, out, name, title):
    """runs: [(label, careers)]; the median level reached by skill, a line a policy and run."""
    fig, ax = plt.subplots(figsize=(7.4 if len(runs) > 1 else 6.4, 3.6))
    ax.set_title(title)
    cmap = plt.get_cmap("tab10")
    policies = ordered_policies([c for _, careers in runs for c in careers])
    styles = ["-", "--", ":", "-."]
    for r, (label, careers) in enumerate(runs):
        skills = sorted({c["skill"] for c in careers})
        for i, policy in enumerate(policies):
            xs, ys = [], []
            for s in skills:
                group = [c["last_level"] for c in careers if c["skill"] == s and c["policy"] == policy]
                if group:
                    xs.append(s)
                    ys.append(statistics.median(group))
            name_of = f"{policy}, {label}" if label else policy
            ax.plot(xs, ys, marker="o", markersize=3, linestyle=styles[r % len(styles)], color=cmap(i), label=name_of)
    ax.set_xlabel("aiming skill")
    ax.set_ylabel("median level reached")
    ax.grid(alpha=0.3)
    ax.legend(fontsize="x-small", loc="upper left", bbox_to_anchor=(1.01, 1.0))
    return save(fig, out, name)


# ---- the page ----------------------------------------------------------------------------

def summary_rows(careers, skills, policies):
    rows = []
    for s in skills:
        for policy in policies:
            group = [c for c in careers if c["skill"] == s and c["policy"] == policy]
            if not group:
                continue
            gave_up = [c["last_level"] for c in group if not c["completed"]]
            rows.append([
                f"{s:g}", policy, str(len(group)),
                f"{100 * sum(c['completed'] for c in group) / len(group):.0f} %",
                f"{statistics.median(gave_up):g}" if gave_up else "-",
                f"{statistics.median(c['last_level'] for c in group):g}",
                f"{statistics.fmean(len(c['matches']) for c in group):.1f}",
                f"{statistics.fmean(sum(m['ads_watched'] for m in c['matches']) for c in group):.1f}",
            ])
    return rows


PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Slap Duel balance report</title>
<style>
body {{ font-family: sans-serif; margin: 1.5em auto; max-width: 70em; padding: 0 1em; color: #222; }}
table {{ border-collapse: collapse; margin: 1em 0; }}
th, td {{ border: 1px solid #ccc; padding: 0.25em 0.6em; text-align: right; }}
th {{ background: #eee; }}
td:nth-child(2) {{ text-align: left; }}
figure {{ margin: 1.5em 0; }}
img {{ max-width: 100%; height: auto; }}
figcaption {{ color: #555; max-width: 60em; }}
</style>
</head>
<body>
<h1>Slap Duel balance report</h1>
<p>{summary}</p>
<h2>Careers by skill and policy</h2>
<table>
<thead><tr><th>skill</th><th>policy</th><th>careers</th><th>completed</th><th>median level given up at</th>
<th>median last level</th><th>matches a career</th><th>ads a career</th></tr></thead>
<tbody>
{table}
</tbody>
</table>
{figures}
</body>
</html>
"""

CAPTIONS = {
    "stuck.png": "Half the careers of a skill and policy got no further than this level (a career that "
                 "completed counts as reaching its last level).",
    "give_up.png": "The share of careers that reach each level. A career gives up at the level where it "
                   "lost every allowed retry; a flat line to the right end means the careers completed.",
    "win_rate.png": "The share of matches won at each level, retries included.",
    "matches_to_level.png": "How many matches a career took before its first match at each level, among the "
                            "careers that got there.",
    "career_coins.png": "The coin balance after each match, and the full health and slap power the player "
                        "had in it, which grow with every upgrade bought.",
    "match_length.png": "Game seconds from the match scene's load to the knockout, the toss included.",
}


def write_report(csv_path, out):
    out.mkdir(parents=True, exist_ok=True)
    matches = read_matches(csv_path)
    careers = careers_of(matches)
    if careers:
        skills = sorted({c["skill"] for c in careers})
        policies = ordered_policies(careers)
        colour = colours(skills)
        images = [
            plot_stuck([("", careers)], out, "stuck.png", "Where careers get stuck: the median level reached"),
            plot_give_up(careers, skills, policies, colour, out),
            plot_win_rate(careers, skills, policies, colour, out),
            plot_matches_to_level(careers, skills, policies, colour, out),
            plot_career_coins(careers, skills, policies, out),
            plot_match_length(careers, skills, policies, colour, out),
        ]
        table = "\n".join("<tr>" + "".join(f"<td>{html.escape(v)}</td>" for v in r) + "</tr>"
                          for r in summary_rows(careers, skills, policies))
        summary = (f"{len(careers)} careers, {len(matches)} matches; skills "
                   f"{', '.join(f'{s:g}' for s in skills)}; policies {', '.join(policies)}; "
                   f"levels up to {max(c['last_level'] for c in careers)}.")
    else:
        images, table, summary = [], "", "No matches in the file."
    figures = "\n".join(
        f'<figure><img src="{name}" alt="{html.escape(CAPTIONS[name])}">'
        f"<figcaption>{html.escape(CAPTIONS[name])}</figcaption></figure>" for name in images)
    (out / "report.html").write_text(PAGE.format(summary=html.escape(summary), table=table, figures=figures),
                                     encoding="utf-8")


def write_comparison(png, labelled):
    runs = []
    for item in labelled:
        label, _, path = item.partition("=")
        runs.append((label, careers_of(read_matches(Path(path)))))
    png = Path(png)
    png.parent.mkdir(parents=True, exist_ok=True)
    plot_stuck(runs, png.parent, png.name, "Median level reached, by skill and policy")


USAGE = """usage: balance_report.py MATCHES.csv OUTDIR
       balance_report.py --compare OUT.png LABEL=MATCHES.csv LABEL=MATCHES.csv...
The second form draws the runs' median levels reached in one plot (a run with the rewarded
ad watched against one without it, say)."""


def main(argv):
    try:
        if len(argv) >= 4 and argv[1] == "--compare":
            write_comparison(argv[2], argv[3:])
        elif len(argv) == 3:
            write_report(Path(argv[1]), Path(argv[2]))
        else:
            print(USAGE, file=sys.stderr)
            return 2
    except (OSError, BadCsv) as e:
        print(f"balance_report.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
