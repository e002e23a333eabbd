/*
 * Walks the CLI11 command tree and turns it into two texts, a roff page and a bash script. Both
 * writers read the root app for the global options and line.runs for the commands, in the order of
 * that list. Options reach them through optionsOf, so an option hidden there appears in neither
 * text. An option's help text serves both: the page prints it beside the names, and the script
 * splits it at "|" into the words it offers.
 */
#include "cli/manual.h"

#include <sstream>

#include "app/version.h"

namespace orv {

namespace {

// Text for roff: backslashes and hyphens escaped, no line starting with a control character.
std::string roff(const std::string& text) {
  std::string out;
  bool lineStart = true;
  for (char c : text) {
    // "\&" has no width in roff: it prints nothing, yet the dot or quote is no longer first on its
    // line, where it would be read as a request. ".5" becomes "\&.5".
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
    // A line break inside the text begins a new roff line, so the guard must apply again after it.
    lineStart = c == '\n';
  }
  return out;
}

std::vector<const CLI::Option*> optionsOf(const CLI::App& app, bool positional) {
  return app.get_options([positional](const CLI::Option* o) {
    // CLI11 leaves an option with an empty group out of its help; the same test keeps it out of
    // the page and the script.
    return o->get_positional() == positional && !o->get_group().empty();
  });
}

std::string optionNames(const CLI::Option* o) {
  // With true as second argument CLI11 returns the short and long names joined by bare commas, as
  // in "-h,--help". writeOptions relies on that comma.
  return o->get_name(false, true);
}

// The values an option names in its help text ("deg|rad|gon"), or nothing.
std::vector<std::string> optionValues(const CLI::Option* o) {
  std::vector<std::string> values;
  const std::string text = o->get_option_text();
  // Without a "|" the text is a placeholder for a value, not a list of choices.
  if (text.find('|') == std::string::npos) return values;
  std::stringstream in(text);
  for (std::string v; std::getline(in, v, '|');) values.push_back(v);
  return values;
}

// The options of a command less those every command has, which the page describes once.
void writeOptions(std::ostream& out, const CLI::App& app, bool common) {
  for (const CLI::Option* o : optionsOf(app, false)) {
    const std::string names = optionNames(o);
    if (!common && isCommonOption(*o)) continue;
    // .TP takes the next line as its tag and what follows as the indented body, so names and value
    // text must stay on one line.
    out << ".TP\n\\fB";
    // Going character by character lets a comma gain a space while hyphens are still escaped:
    // "-h,--help" is written as "\-h, \-\-help".
    for (std::size_t i = 0; i < names.size(); ++i)
      out << (names[i] == ',' ? std::string(", ") : roff(names.substr(i, 1)));
    out << "\\fR";
    if (!o->get_option_text().empty()) out << " \\fI" << roff(o->get_option_text()) << "\\fR";
    out << "\n" << roff(o->get_description()) << "\n";
  }
  for (const CLI::Option* o : optionsOf(app, true))
    out << ".TP\n.I " << roff(o->get_name()) << "\n" << roff(o->get_description()) << "\n";
}

void writeText(std::ostream& out, const std::string& text) {
  // .nf keeps the line breaks of the text as they are; without the closing .fi the rest of the
  // page would stay unfilled too.
  out << ".PP\n.nf\n" << roff(text) << "\n.fi\n";
}

}  // namespace

std::string manualPage(const CommandLine& line) {
  const CLI::App& app = *line.app;
  std::ostringstream out;
  // Only texts taken from the app pass through roff(); the markup written here must not, or its
  // backslashes would be printed.
  out << ".TH ORVANDEL 1 \"\" \"" << roff(kVersionText) << "\" \"User Commands\"\n"
      << ".SH NAME\norvandel \\- " << roff(app.get_description()) << "\n"
      << ".SH SYNOPSIS\n.B orvandel\n[\\fIOPTIONS\\fR]\n.br\n.B orvandel\n\\fICOMMAND\\fR "
         "[\\fIOPTIONS\\fR] [\\fIOPERANDS\\fR]\n"
      << ".SH DESCRIPTION\n";
  writeText(out, app.get_footer());
  out << ".SH OPTIONS\n";
  writeOptions(out, app, true);
  out << ".SH COMMANDS\n";
  for (const auto& [command, run] : line.runs) {
    out << ".SS \"orvandel " << roff(command->get_name()) << "\"\n"
        << roff(command->get_description()) << "\n";
    writeOptions(out, *command, false);
    writeText(out, command->get_footer());
  }
  out << ".SH FILES\n.TP\n.I $XDG_DATA_HOME/orvandel/history\n"
         "(else ~/.local/share/orvandel/history) the interactive calculator's history\n"
      << ".SH ENVIRONMENT\n.TP\n.B LC_ALL, LC_MESSAGES, LANG\n"
         "the language of texts and results when --lang is not given: German for de, else "
         "English\n";
  return out.str();
}

std::string bashCompletion(const CommandLine& line) {
  // CLI11 stores long names without dashes, so they are put back here. An option that has just a
  // short name adds no word.
  const auto longNames = [](const CLI::App& app) {
    std::string names;
    for (const CLI::Option* o : optionsOf(app, false))
      for (const std::string& name : o->get_lnames())
        names += (names.empty() ? "--" : " --") + name;
    return names;
  };
  std::ostringstream out;
  std::string commands;
  for (const auto& [command, run] : line.runs)
    commands += (commands.empty() ? "" : " ") + command->get_name();
  // The script looks for the command among the words before the cursor and stops at the first
  // match. A command name still being typed does not count, so command stays empty and the names
  // are offered.
  out << "# bash completion for orvandel\n"
      << "_orvandel() {\n"
      << "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} command= w "
         "words=\n"
      << "  for w in \"${COMP_WORDS[@]:1:COMP_CWORD-1}\"; do\n"
      << "    case $w in ";
  for (std::size_t i = 0; i < line.runs.size(); ++i)
    out << (i > 0 ? "|" : "") << line.runs[i].first->get_name();
  out << ") command=$w; break ;; esac\n  done\n"
      << "  case $command:$prev in\n";
  // The values of an option: its choices, a file name for a file, else nothing to offer.
  const auto values = [&out](const std::string& command, const CLI::App& app) {
    for (const CLI::Option* o : optionsOf(app, false)) {
      // A flag has type size 0 and takes no value, so the word after it is completed like any
      // other.
      if (o->get_type_size() == 0) continue;
      std::string list;
      for (const std::string& v : optionValues(o)) list += (list.empty() ? "" : " ") + v;
      const bool file = o->get_option_text().ends_with(".csv");
      for (const std::string& name : o->get_lnames()) {
        // The label has to match "$command:$prev". An option without listed values gets an empty
        // word list and returns, so that option names are not offered where a value belongs.
        out << "    " << command << ":--" << name << ") ";
        if (file)
          out << "COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
        else
          out << "COMPREPLY=($(compgen -W \"" << list << "\" -- \"$cur\")); return ;;\n";
      }
    }
  };
  // The empty command name gives labels such as ":--lang", which match only while the script has
  // found no command.
  values("", *line.app);
  for (const auto& [command, run] : line.runs) values(command->get_name(), *command);
  out << "  esac\n  case $command in\n"
      << "    '') words=\"" << commands << " " << longNames(*line.app) << "\" ;;\n";
  for (const auto& [command, run] : line.runs)
    out << "    " << command->get_name() << ") words=\"" << longNames(*command) << "\" ;;\n";
  out << "  esac\n"
      << "  # linear's operand is a file\n"
      << "  if [[ $command == linear && $cur != -* ]]; then\n"
      << "    COMPREPLY=($(compgen -f -- \"$cur\")); return\n"
      << "  fi\n"
      << "  COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
      << "}\n"
      << "complete -F _orvandel orvandel\n";
  return out.str();
}

}  // namespace orv
