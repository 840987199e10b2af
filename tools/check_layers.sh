#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own.
# The layers, lowest first: platform, core, world and arcade (side by side,
# neither sees the other), interface, game. Usage: check_layers.sh [ROOT]
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# What each layer may include besides itself.
declare -A allowed=(
    [platform]=""
    [core]="platform"
    [world]="platform core"
    [arcade]="platform core"
    [interface]="platform core world arcade"
    [game]="platform core world arcade interface"
)

status=0
for layer in platform core world arcade interface game; do
    [ -d "$layer" ] || continue
    while IFS= read -r line; do
        file="${line%%:*}"
        rest="${line#*:}"
        number="${rest%%:*}"
        [[ "$rest" =~ \#[[:space:]]*include[[:space:]]+\"([a-z]+)/ ]] || continue
        target="${BASH_REMATCH[1]}"
        [ "$target" = "$layer" ] && continue
        case " ${allowed[$layer]} " in
        *" $target "*) continue ;;
        esac
        [ -n "${allowed[$target]+set}" ] || continue
        echo "$file:$number: $layer may not include $target: ${rest#*:}"
        status=1
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z]+/' "$layer" --include='*.h' --include='*.cpp' --include='*.in' || true)
done
exit $status
