# Shortcuts for scripts/dev.sh, which holds the commands (it needs no make itself).
.PHONY: play test build test-asan clean
play test build test-asan:
	bash scripts/dev.sh $@
clean:
	rm -rf build
