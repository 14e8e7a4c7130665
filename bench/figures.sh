# What the side-by-side scripts share, sourced by them: the settings of their
# logs, and figures taken from their programs' output.

# The settings file of a log named spots.txt beside it, the six listed stations.
settings_write() { printf 'spots.txt\r\nQX1AB\r\nQX2CD\r\nQX3EF\r\nQX4GH\r\nQX5IJ\r\nQX6KL\r\n' >"$1/Velkaro.SET"; }
# The figure named KEY in FILE, as velkaro_render_log prints them ("key value").
value() { awk -v key="$1" '$1 == key { print $2 }' "$2"; }
# The median of the figures on standard input, one a line; "-" when none.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
# A / B to two places; "-" when either is missing.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-") print "-"; else printf "%.2f", a / b }'; }
