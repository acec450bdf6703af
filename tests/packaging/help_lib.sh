# What mirelo-ani's own help says: its commands, and each command's usage line and options. Sourced by the
# tests that hold the man page and the completion to the program; $mirelo_ani is the program.

# The commands, one a line, as the overview lists them.
help_commands() { "$mirelo_ani" --help | awk '/^Commands:/ { on = 1; next } NF == 0 { on = 0 } on { print $1 }'; }

# A command's usage line, without "Usage: ".
help_usage() { "$mirelo_ani" "$1" --help | sed -n 's/^Usage: //p'; }

# The options the overview names, before any command.
help_options_overall() { "$mirelo_ani" --help | awk '/^Options:/ { on = 1; next } on' | grep -oE '^  --?[a-z][a-z-]*' | tr -d ' '; }

# The options a command's help names, in its usage line or in its list of options, one a line, sorted.
help_options() {
  {
    help_usage "$1" | grep -oE '(^|[[ ])--?[a-z][a-z-]*' | tr -d '[ '
    "$mirelo_ani" "$1" --help | awk '/^Options:/ { on = 1; next } on' | grep -oE '^  --?[a-z][a-z-]*' | tr -d ' '
  } | sort -u
}
