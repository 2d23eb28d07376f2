// Judges exported DMN files with the standard's own tooling: each file must be read by
// dmn-moddle (the DMN 1.3 metamodel reader of the bpmn.io tools) without a warning, and on every
// input the rules that match it, their entries evaluated as FEEL unary tests by feelin, must
// give under the file's hit policy exactly the actions the table takes; an input the table
// leaves uncovered must match no rule.
//
// node judge.mjs MODULES CASES: MODULES is the node_modules folder holding both packages, CASES
// a JSON list of {file, conditions, expected}, expected holding per input (input i: condition r
// holds where bit conditions - 1 - r of i is 0) the actions as " 0 2", or null where no rule may
// match. Prints "ok FILE" or "FAIL FILE: why" per case.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [modules, casesFile] = process.argv.slice(2);
const { DmnModdle } = await import(pathToFileURL(join(modules, 'dmn-moddle/dist/index.js')));
const { unaryTest, evaluate } = await import(pathToFileURL(join(modules, 'feelin/dist/index.js')));

// A table of a thousand rules asks the same few entries millions of times; each distinct entry
// and input value is put to feelin once.
const tests = new Map();
function passes(entry, value) {
  const key = entry + '\u0000' + value;
  if (!tests.has(key)) {
    const result = unaryTest(entry, { '?': value });
    if (result.warnings.length > 0) {
      throw new Error(`feelin warns on the entry ${JSON.stringify(entry)}: ${result.warnings[0].message}`);
    }
    tests.set(key, result.value === true);
  }
  return tests.get(key);
}
const outputs = new Map();
function outputValue(text) {
  if (!outputs.has(text)) {
    outputs.set(text, evaluate(text, {}).value);
  }
  return outputs.get(text);
}

async function judge({ file, conditions, expected }) {
  const { rootElement, warnings } = await new DmnModdle().fromXML(readFileSync(file, 'utf8'));
  if (warnings.length > 0) {
    return `dmn-moddle warns: ${warnings[0].message}`;
  }
  const tables = rootElement.drgElement.filter((element) => element.decisionLogic?.$type === 'dmn:DecisionTable');
  if (tables.length !== 1) {
    return `${tables.length} decision tables`;
  }
  const table = tables[0].decisionLogic;
  const policy = table.hitPolicy;
  if (table.input.length !== conditions) {
    return `${table.input.length} inputs for ${conditions} conditions`;
  }
  for (let input = 0; input < expected.length; input++) {
    const context = {};
    table.input.forEach((clause, r) => {
      context[clause.inputExpression.text] = ((input >> (conditions - 1 - r)) & 1) === 0;
    });
    const values = table.input.map((clause) => evaluate(clause.inputExpression.text, context).value);
    const answers = [];
    for (const rule of table.rule) {
      if (rule.inputEntry.every((entry, r) => passes(entry.text, values[r]))) {
        answers.push(rule.outputEntry.map((entry, k) => (outputValue(entry.text) === true ? ` ${k}` : '')).join(''));
      }
    }
    const want = expected[input];
    if (want === null) {
      if (answers.length > 0) {
        return `input ${input} is uncovered, but ${answers.length} rules match it`;
      }
      continue;
    }
    if (answers.length === 0) {
      return `input ${input}: no rule matches`;
    }
    if (policy === 'UNIQUE' && answers.length > 1) {
      return `input ${input}: ${answers.length} rules match under UNIQUE`;
    }
    if (policy === 'ANY' && answers.some((answer) => answer !== answers[0])) {
      return `input ${input}: rules with different outputs match under ANY`;
    }
    if (policy !== 'UNIQUE' && policy !== 'ANY') {
      return `hit policy ${policy}`;
    }
    if (answers[0] !== want) {
      return `input ${input}: outputs "${answers[0]}", the table "${want}"`;
    }
  }
  return '';
}

for (const testCase of JSON.parse(readFileSync(casesFile, 'utf8'))) {
  let why;
  try {
    why = await judge(testCase);
  } catch (error) {
    why = String(error.message ?? error);
  }
  console.log(why === '' ? `ok ${testCase.file}` : `FAIL ${testCase.file}: ${why}`);
}
