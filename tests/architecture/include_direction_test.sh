#!/usr/bin/env bash
# The dependencies point one way: ui -> plan -> estimate -> {calculator, layout} -> scheme, and
# cli -> estimate (plan only for the files it draws with Qt), web -> plan's scene and estimate. Every #include "folder/..." of a
# source file under src/, and every ceilcalc_* library a folder's CMakeLists.txt links, must name
# a folder that the file's own folder may use; no Qt in the toolkit-free folders and in the plan's
# scene. Prints one line per breach and exits 1 when there is any.
# Usage: include_direction_test.sh SOURCE_DIR
set -u
src=${1:?usage: include_direction_test.sh SOURCE_DIR}/src
[[ -d $src ]] || { echo "FAIL: no $src"; exit 1; }
breaches=0
breach() { echo "FAIL: $*"; breaches=$((breaches + 1)); }

# The folders each folder may use beside itself.
declare -A may=(
  [scheme]=""
  [sound]=""
  [calculator]="scheme"
  [layout]="scheme"
  [estimate]="calculator layout scheme"
  [plan]="estimate calculator layout scheme"
  [cli]="estimate calculator layout scheme"
  [web]="plan estimate calculator layout scheme"
  [ui]="plan estimate calculator layout scheme sound"
)
# Where a folder may use one more, file by file: the tool's documents are drawn by the plan's Qt side.
declare -A mayInFile=(
  [cli/documents.cpp]="plan"
)
# Toolkit-free: no Qt header, no Qt library.
toolkitFree="scheme sound calculator layout estimate web"
# The plan's scene and its SVG writer are toolkit-free too (the browser build takes them as they are).
toolkitFreeFiles="plan/scene.h plan/scene.cpp plan/svg.h plan/svg.cpp"

allowed() {  # allowed FOLDER FILE USED
  local folder=$1 file=$2 used=$3
  [[ $used == "$folder" ]] && return 0
  [[ " ${may[$folder]} " == *" $used "* ]] && return 0
  [[ -n $file && " ${mayInFile[$file]:-} " == *" $used "* ]] && return 0
  return 1
}
isToolkitFree() {  # isToolkitFree FOLDER FILE
  [[ " $toolkitFree " == *" $1 "* || " $toolkitFreeFiles " == *" $2 "* ]]
}

for dir in "$src"/*/; do
  folder=$(basename "$dir")
  [[ -v may[$folder] ]] || { breach "src/$folder has no rule in this test: add it"; continue; }
  while IFS= read -r path; do
    file=${path#"$src"/}
    while IFS=: read -r line text; do
      if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z_]+)/ ]]; then
        used=${BASH_REMATCH[1]}
        [[ -d $src/$used ]] || continue  # a subfolder of its own, included by its path
        allowed "$folder" "$file" "$used" ||
          breach "src/$file:$line includes ${text#*include } ($folder may use: ${may[$folder]:-nothing})"
      elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*)\> ]]; then
        isToolkitFree "$folder" "$file" && breach "src/$file:$line includes <${BASH_REMATCH[1]}> (toolkit-free)"
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$path")
  done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

# The libraries: which folder defines each ceilcalc_* target, then what each folder links.
declare -A home
while IFS= read -r cmake; do
  folder=${cmake#"$src"/}
  folder=${folder%%/*}
  for target in $(grep -oE 'add_(library|executable)\([[:space:]]*[A-Za-z0-9_-]+' "$cmake" | sed -E 's/.*\([[:space:]]*//'); do
    home[$target]=$folder
  done
done < <(find "$src" -name CMakeLists.txt | sort)
while IFS= read -r cmake; do
  folder=${cmake#"$src"/}
  folder=${folder%%/*}
  [[ -v may[$folder] ]] || continue
  # Each target_link_libraries(...) call on one line, however many lines it spans.
  calls=$(tr '\n' ' ' < "$cmake" | grep -oE 'target_link_libraries\([^)]*\)')
  for word in $calls; do
    word=${word%)}
    if [[ $word == Qt6::* || $word == Qt::* ]]; then
      isToolkitFree "$folder" "" && breach "src/${cmake#"$src"/} links $word (toolkit-free)"
    elif [[ -v home[$word] && ${home[$word]} != "$folder" ]]; then
      used=${home[$word]}
      # The tool's executable links the plan for its documents.
      [[ $folder == cli && $used == plan ]] && continue
      allowed "$folder" "" "$used" ||
        breach "src/${cmake#"$src"/} links $word of src/$used ($folder may use: ${may[$folder]:-nothing})"
    fi
  done
done < <(find "$src" -name CMakeLists.txt | sort)

if ((breaches)); then
  echo "$breaches breach(es) of the dependency direction"
  exit 1
fi
echo "every include and library follows the dependency direction"
