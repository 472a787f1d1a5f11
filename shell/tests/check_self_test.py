"""Checks the self-test report of the fixture run (the line on standard output
and the report file) against what the fixture page does."""
import json
import sys

stdout, report_file, port = sys.argv[1], sys.argv[2], sys.argv[3]
lines = [line for line in open(stdout, encoding='utf-8') if line.startswith('TESSARY_SELFTEST ')]
problems = []
if len(lines) != 1:
    sys.exit(f'expected one TESSARY_SELFTEST line, got {len(lines)}')
text = lines[0][len('TESSARY_SELFTEST '):].rstrip('\n')
if open(report_file, encoding='utf-8').read() != text:
    problems.append('the report file differs from the printed report')
report = json.loads(text)
expected = {
    'href': f'tessary://app/index.html?template={port}',
    'serviceWorker': False,
    'scene': 'fixture ok',
    'startTime': 0,
    'inkBefore': [0],
    'graphs': 1,
    'pages': {'help': 'Βοήθεια', 'guide': 'Οδηγός υλικού', 'helpEn': 'User guide'},
    'api': 'HTTP 404',
}
for key, value in expected.items():
    if report.get(key) != value:
        problems.append(f'{key}: got {report.get(key)!r}, expected {value!r}')
if not report.get('timeAfterRun', 0) > 0:
    problems.append(f"timeAfterRun: got {report.get('timeAfterRun')!r}, expected more than 0")
if not (report.get('inkAfter') or [0])[0] > 0:
    problems.append(f"inkAfter: got {report.get('inkAfter')!r}, expected ink")
if 'error' in report:
    problems.append(f"error: {report['error']}")
if list(report) != [k for k in ['href', 'serviceWorker', 'scene', 'startTime', 'inkBefore', 'timeAfterRun',
                                'graphs', 'inkAfter', 'pages', 'api'] if k in report]:
    problems.append(f'members out of order: {list(report)}')
if problems:
    sys.exit('\n'.join(problems))
print(text)
