"""The linearity guard's judgement, fed made-up runs: it must fail a path that grows faster than its input
and pass a linear one, however the machine's memory steps between sizes."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

GUARD = sys.argv.pop(1)
PATHS = [
    "BM_HtmlPipeline", "BM_FormatHTML", "BM_CleanWhitespace", "BM_StripStyles", "BM_ExtractBodyHTML",
    "BM_ParseXmlList", "BM_ParsePlainReply", "BM_ParseLengthReply", "BM_ParseChunkedReply", "BM_UrlEncode",
    "BM_SaveThroughCtlHttpRequest", "BM_WalkWordByWord",
]
SIZES = (102400, 1048576, 10485760)
EDITING = [
    "BM_EditTypeCharacter", "BM_EditEnter", "BM_EditBackspace", "BM_EditBoldSelection", "BM_EditUndo", "BM_EditRedo",
    "BM_EditorKeystroke", "BM_EditorEnterAndBackspace", "BM_EditorCommandsAndUndo", "BM_ViewKeystroke",
]
PARAGRAPHS = (1000, 10000, 100000)
LEVELS = (10000, 100000)


def run_of(times, wall=("BM_SaveThroughCtlHttpRequest",)):
    """A benchmark run: times maps a path to its three times; the copy and unnamed paths are linear."""
    benchmarks = []
    for path in ["BM_MemoryCopy"] + PATHS:
        for size, t in zip(SIZES, times.get(path, times["BM_MemoryCopy"])):
            if t is None:
                continue
            # A path timed on the wall clock spends next to none of its time on this thread's processor.
            timed = path in wall
            name = f"{path}/{size}" + ("/real_time" if timed else "")
            benchmarks.append({"name": name, "run_type": "iteration", "real_time": t, "cpu_time": 1 if timed else t})
    # An edit costs the same, in microseconds, whatever the document's size, unless told otherwise.
    for path in EDITING:
        for size, t in zip(PARAGRAPHS, times.get(path, (5, 5, 5))):
            if t is not None:
                benchmarks.append({"name": f"{path}/{size}", "run_type": "iteration", "real_time": t, "cpu_time": t})
    # The deep paste and walk are linear in their levels unless told otherwise.
    for path in ("BM_PasteAcrossLevels", "BM_WalkAcrossLevels", "BM_DeleteAcrossLevels"):
        for size, t in zip(LEVELS, times.get(path, (5, 50))):
            if t is not None:
                benchmarks.append({"name": f"{path}/{size}", "run_type": "iteration", "real_time": t, "cpu_time": t})
    return {"benchmarks": benchmarks}


def judged(*runs):
    with tempfile.TemporaryDirectory() as folder:
        files = []
        for i, run in enumerate(runs):
            files.append(Path(folder) / f"run{i}.json")
            files[-1].write_text(json.dumps(run))
        done = subprocess.run([GUARD, "--judge", *map(str, files)], stdout=subprocess.PIPE, text=True)
    return done.returncode, done.stdout


class Judgement(unittest.TestCase):
    def test_linear_paths_pass_whatever_the_memory_step(self):
        cases = {
            "no cache step": {"BM_MemoryCopy": (1, 10, 100), "BM_FormatHTML": (3, 31, 320)},
            "a path that steps more than memory while it fits the caches": {
                "BM_MemoryCopy": (1, 17, 240), "BM_ParsePlainReply": (1, 27, 430)},
            "a cache step from 1 MB": {"BM_MemoryCopy": (1, 11, 370), "BM_UrlEncode": (1, 12, 500)},
            "a path that steps less than memory": {"BM_MemoryCopy": (1, 30, 900), "BM_HtmlPipeline": (5, 50, 500)},
            "a path inside one buffer that still fits a cache at 1 MB": {
                "BM_MemoryCopy": (1, 10, 114), "BM_CleanWhitespace": (1, 15, 500)},
            "a deep paste with a cache step": {"BM_MemoryCopy": (1, 12, 150), "BM_PasteAcrossLevels": (5, 80)},
        }
        for name, times in cases.items():
            code, out = judged(run_of(times))
            self.assertEqual(code, 0, f"{name}:\n{out}")
            self.assertIn("linear", out.splitlines()[-1])

    def test_a_path_that_grows_faster_than_its_input_fails(self):
        cases = {
            "quadratic": ({"BM_MemoryCopy": (1, 12, 120), "BM_StripStyles": (1, 100, 10000)}, "BM_StripStyles"),
            "quadratic under a large cache step": (
                {"BM_MemoryCopy": (1, 31, 310), "BM_ParseXmlList": (1, 100, 10000)}, "BM_ParseXmlList"),
            "quadratic only past the caches": (
                {"BM_MemoryCopy": (1, 10, 100), "BM_ParseChunkedReply": (1, 10, 1000)}, "BM_ParseChunkedReply"),
            "quadratic under a cache step too large to judge by": (
                {"BM_MemoryCopy": (1, 10, 400), "BM_FormatHTML": (1, 10, 1000)}, "BM_FormatHTML"),
            "measured on the wall clock": (
                {"BM_MemoryCopy": (1, 10, 100), "BM_SaveThroughCtlHttpRequest": (1, 10, 1000)},
                "BM_SaveThroughCtlHttpRequest"),
            "a paste that walks to the root from each level it cuts": (
                {"BM_MemoryCopy": (1, 10, 100), "BM_PasteAcrossLevels": (5, 500)}, "BM_PasteAcrossLevels"),
        }
        for name, (times, path) in cases.items():
            code, out = judged(run_of(times))
            self.assertEqual(code, 1, f"{name}:\n{out}")
            self.assertEqual(out.splitlines()[-1], f"not linear: {path}", name)

    def test_an_edit_may_cost_three_times_as_much_at_a_hundred_times_the_document(self):
        cases = {"BM_EditBackspace": ((5, 6, 15), 0), "BM_EditUndo": ((5, 20, 16), 1),
                 "BM_EditBoldSelection": ((5, 50, 500), 1), "BM_EditRedo": ((5, 5, None), 1)}
        for path, (times, expected) in cases.items():
            code, out = judged(run_of({"BM_MemoryCopy": (1, 10, 100), path: times}))
            self.assertEqual(code, expected, f"{path}:\n{out}")
            if expected:
                self.assertEqual(out.splitlines()[-1], f"not linear: {path}")

    def test_a_path_not_measured_at_every_size_fails(self):
        code, out = judged(run_of({"BM_MemoryCopy": (1, 10, 100), "BM_CleanWhitespace": (1, 10, None)}))
        self.assertEqual(code, 1, out)
        self.assertIn("BM_CleanWhitespace", out.splitlines()[-1])

    def test_the_best_of_several_runs_counts(self):
        slow = run_of({"BM_MemoryCopy": (1, 10, 100), "BM_ExtractBodyHTML": (1, 50, 500)})
        quiet = run_of({"BM_MemoryCopy": (1, 10, 100), "BM_ExtractBodyHTML": (1, 11, 110)})
        code, out = judged(slow, quiet)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
